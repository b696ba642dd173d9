// The controls become hold counters: 1 on the frame of a press.
#include "stage/pad_hold.h"

#include <gtest/gtest.h>

TEST(PadHold, CountsHeldFramesAndRestartsAfterRelease)
{
    PadHoldCounters pad{};
    const uint32_t jump = 0x10;
    // The fourth frame is a release, so the count drops to 0 and the press after it starts again
    // at 1 instead of going on to 4.
    const uint32_t frames[] = {jump, jump, jump, 0, jump};
    const int expected[] = {1, 2, 3, 0, 1};
    for (int i = 0; i < 5; i++) {
        UpdatePadHold(pad, frames[i]);
        EXPECT_EQ(pad[PadJump], expected[i]) << "frame " << i + 1;
    }
}

TEST(PadHold, SlotsFollowTheirBits)
{
    struct Case {
        PadSlot slot;
        uint32_t bit;
    };
    // Slot order is not bit order: PadUp answers to 0x8 while PadDown answers to 0x1.
    const Case cases[] = {{PadUp, 0x8},   {PadDown, 0x1},     {PadRight, 0x4},     {PadLeft, 0x2},   {PadJump, 0x10},
                          {PadRun, 0x20}, {PadButton3, 0x40}, {PadButton7, 0x400}, {PadStart, 0x800}};
    for (const Case& c : cases) {
        // A new zeroed set for each case, so a count from an earlier bit cannot show up here.
        PadHoldCounters pad{};
        UpdatePadHold(pad, c.bit);
        for (int slot = 0; slot < PadSlotCount; slot++)
            EXPECT_EQ(pad[slot], slot == c.slot ? 1 : 0) << "bit " << c.bit << " slot " << slot;
    }
    // Bits above the twelve the game reads change nothing.
    PadHoldCounters pad{};
    // Every bit from 12 upward is set and the low twelve are clear.
    UpdatePadHold(pad, 0xFFFFF000u);
    for (int slot = 0; slot < PadSlotCount; slot++) EXPECT_EQ(pad[slot], 0);
}
