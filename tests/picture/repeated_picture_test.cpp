// Whether a frame repeats the last frame's picture: only a frame whose
// drawing calls match the last one's, field for field and text for text, may
// skip painting; sounds do not count, and a frame that differs becomes the one
// the next is compared with.
#include "platform/kit_tables.h"
#include "platform/repeated_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

KitCall& Add(KitOp op, const char* text = nullptr)
{
    KitCall& c = Frame.calls[Frame.count++];
    c = KitCall{};
    c.op = op;
    c.opacity = 255;
    c.text = -1;
    if (text) {
        c.text = Frame.textUsed;
        std::strcpy(Frame.text + Frame.textUsed, text);
        Frame.textUsed += (int)std::strlen(text) + 1;
    }
    return c;
}

// The heroine, a sound, the score and a debug line; then whatever the case
// changes.
void RecordFrame(const std::function<void()>& change)
{
    ClearFrameRecord();
    KitCall& heroine = Add(OpDraw);
    heroine.handle = 3;
    heroine.x = 100;
    heroine.y = 200;
    heroine.scale = 2;
    Add(OpSound).handle = 1;
    KitCall& score = Add(OpText, "000230");
    score.handle = 1;
    score.colour = 0xFFFFFF;
    Add(OpDebug, "frame");
    change();
}

TEST(RepeatedPicture, OnlyTheSameDrawingCallsRepeatThePicture)
{
    const struct {
        const char* name;
        std::function<void()> change;
        bool same;
    } cases[] = {
        {"nothing changed", [] {}, true},
        {"a sound more", [] { Add(OpStop).handle = 1; }, true},
        {"a sound less",
         [] {
             Frame.calls[1] = Frame.calls[2];
             Frame.calls[2] = Frame.calls[3];
             Frame.count = 3;
         },
         true},
        {"moved by a pixel", [] { Frame.calls[0].x = 101; }, false},
        {"mirrored", [] { Frame.calls[0].mirror = 1; }, false},
        {"faded", [] { Frame.calls[0].opacity = 128; }, false},
        {"another picture", [] { Frame.calls[0].handle = 4; }, false},
        {"another colour", [] { Frame.calls[2].colour = 0xFF0000; }, false},
        {"another text in the same place", [] { Frame.text[Frame.calls[2].text + 5] = '1'; }, false},
        {"another debug line", [] { Frame.text[Frame.calls[3].text] = 'F'; }, false},
        {"one drawing more", [] { Add(OpDraw).handle = 3; }, false},
        {"one drawing less", [] { Frame.count = 3; }, false},
    };
    for (const auto& c : cases) {
        ForgetLastPicture();
        RecordFrame([] {});
        EXPECT_FALSE(SamePictureAsLast()) << c.name << ": the first frame after forgetting";
        RecordFrame(c.change);
        EXPECT_EQ(SamePictureAsLast(), c.same) << c.name;
    }
}

TEST(RepeatedPicture, AFrameThatDiffersIsTheOneTheNextIsComparedWith)
{
    ForgetLastPicture();
    const auto moved = [] { Frame.calls[0].x = 140; };
    RecordFrame([] {});
    EXPECT_FALSE(SamePictureAsLast());
    RecordFrame(moved);
    EXPECT_FALSE(SamePictureAsLast());
    RecordFrame(moved);
    EXPECT_TRUE(SamePictureAsLast());
    RecordFrame([] {});
    EXPECT_FALSE(SamePictureAsLast()) << "compared with the moved frame, not the first";
    ForgetLastPicture();
    RecordFrame([] {});
    EXPECT_FALSE(SamePictureAsLast()) << "after forgetting";
}

} // namespace
