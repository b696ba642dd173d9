/*
 * Tells whether the current frame record would draw the same picture as the kept one, passing over
 * calls that draw nothing. SamePictureAsLast replaces the kept copy whenever they differ, so each
 * answer is against the frame last found different or an equal one. After ForgetLastPicture the
 * next answer is false.
 */
#include "platform/repeated_picture.h"

#include "platform/kit_tables.h"

#include <cstring>

namespace {

// The last frame's drawing calls, in order, and its texts as recorded.
KitCall LastCalls[MaxCalls];
int LastCount = -1; // none kept
char LastText[TextArenaSize];

bool Draws(const KitCall& c) { return c.op == OpDraw || c.op == OpText || c.op == OpDebug; }

const char* TextOf(const KitCall& c, const char* arena) { return c.text >= 0 ? arena + c.text : ""; }

// Every field the painter reads.
bool SameCall(const KitCall& a, const KitCall& kept)
{
    // Texts are compared by content, since equal strings may lie at different offsets.
    return a.op == kept.op && a.handle == kept.handle && a.x == kept.x && a.y == kept.y && a.scale == kept.scale &&
           a.scaleY == kept.scaleY && a.angle == kept.angle && a.transparent == kept.transparent &&
           a.mirror == kept.mirror && a.opacity == kept.opacity && a.colour == kept.colour &&
           std::strcmp(TextOf(a, Frame.text), TextOf(kept, LastText)) == 0;
}

void KeepFrame()
{
    LastCount = 0;
    for (int i = 0; i < Frame.count; i++)
        if (Draws(Frame.calls[i])) LastCalls[LastCount++] = Frame.calls[i];
    // The kept calls still hold offsets into this text, so it is copied unmoved.
    std::memcpy(LastText, Frame.text, (size_t)Frame.textUsed);
}

} // namespace

bool SamePictureAsLast()
{
    bool same = LastCount >= 0;
    int drawn = 0;
    for (int i = 0; i < Frame.count && same; i++) {
        if (!Draws(Frame.calls[i])) continue;
        same = drawn < LastCount && SameCall(Frame.calls[i], LastCalls[drawn]);
        drawn++;
    }
    // Catches a frame that merely stops early, such as 3 matching calls against 5 kept.
    same = same && drawn == LastCount;
    if (!same) KeepFrame();
    return same;
}

void ForgetLastPicture() { LastCount = -1; }
