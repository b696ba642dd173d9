// The controls as twelve hold counters: 1 in the frame of a press, counting
// up while held, 0 while up.
// The frame loop owns them and hands them to the steps with the run's
// record, so they live with it, beneath every room that reads them.
#pragma once

#include <cstdint>

enum PadSlot : int {
    PadUp = 0,
    PadDown = 1,
    PadRight = 2,
    PadLeft = 3,
    PadJump = 4,
    PadRun = 5,
    PadButton3 = 6,
    PadButton4 = 7,
    PadButton5 = 8,
    PadButton6 = 9,
    PadButton7 = 10,
    PadStart = 11,
    PadSlotCount = 12,
};

struct PadHoldCounters {
    int32_t hold[PadSlotCount];
    int32_t operator[](int slot) const { return hold[slot]; }
};

// The bit of the kit's pad mask that each slot follows.
extern const uint32_t PadSlotBit[PadSlotCount];

// Once per frame, after the picture is cleared and before the scene's steps.
void UpdatePadHold(PadHoldCounters& pad, uint32_t padBits);
