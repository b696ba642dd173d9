/*
 * Counts, for each slot, the consecutive frames its mask bit stays set.
 */
#include "stage/pad_hold.h"

// Indexed by PadSlot, so PadRight (2) follows 0x4.
const uint32_t PadSlotBit[PadSlotCount] = {0x8, 0x1, 0x4, 0x2, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800};

void UpdatePadHold(PadHoldCounters& pad, uint32_t padBits)
{
    for (int slot = 0; slot < PadSlotCount; slot++) {
        if (padBits & PadSlotBit[slot]) pad.hold[slot]++;
        else pad.hold[slot] = 0;
    }
}
