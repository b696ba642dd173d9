// Drives the headless game frame by frame from program start and reads back
// what a frame drew and played. Shared by the tests of the scenes and of the
// status line.
#pragma once

#include "app/frame_loop.h"
#include "app/top_score.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "tests/support/boot_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t JumpBit = 0x10;
constexpr uint32_t RunBit = 0x20;
constexpr uint32_t StartBit = 0x800;

// One text call of a frame: where, in which font and colour, what it says.
struct DrawnText {
    int x, y;
    int font;
    uint32_t colour;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

// One frame with these controls held.
inline void Step(uint32_t padBits)
{
    HeadlessPadBits = padBits;
    RunFrame();
}

inline std::vector<DrawnText> FrameTexts()
{
    std::vector<DrawnText> texts;
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op != OpText) continue;
        EXPECT_EQ(c.scale, 2.0);
        EXPECT_EQ(c.scaleY, 2.0);
        texts.push_back({(int)c.x, (int)c.y, c.handle, c.colour, RecordedText(c)});
    }
    return texts;
}

inline bool FrameShowsText(const std::string& text)
{
    for (const DrawnText& t : FrameTexts())
        if (t.text == text) return true;
    return false;
}

// How many times this frame started (OpSound) or stopped (OpStop) a sound.
inline int FrameSoundCalls(KitOp op, int sound)
{
    int n = 0;
    for (int i = 0; i < Frame.count; i++) n += Frame.calls[i].op == op && Frame.calls[i].handle == sound;
    return n;
}

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Rose = 231u << 16 | 0u << 8 | 90u;
