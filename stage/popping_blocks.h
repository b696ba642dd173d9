// The toggle blocks popping up in this frame: each throws the heroine and
// strikes the enemies and bosses it overlaps. UpdateObjects lists them,
// in pool order, once the objects have moved; nothing later in the frame
// moves, starts or frees an object, so the list holds for the whole frame.
// It lives with the stage, beneath the objects that write it and the
// heroine and the enemies that read it.
#pragma once

#include "stage/box.h"

#include <cstdint>

// As many as the object pool has records.
constexpr int MaxPoppingBlocks = 512;

struct PoppingBlockList {
    int32_t count;
    Box boxes[MaxPoppingBlocks];
};

extern PoppingBlockList PoppingBlocks;
