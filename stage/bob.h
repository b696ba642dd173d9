// The bob of a struck item box and of the stone that struck it: both sink
// and come back up together.
#pragma once

#include <cstdint>

// One frame of a bob: the offset grows by the whole pixels of the speed,
// which slows until the offset comes back above 0, where the bob ends.
inline void StepBob(int32_t& bobbing, int32_t& bobOffset, double& bobSpeed)
{
    if (bobbing != 1) return;
    bobOffset += (int)bobSpeed;
    bobSpeed -= 0.6;
    if (bobOffset < 0) {
        bobOffset = 0;
        bobbing = 0;
    }
}
