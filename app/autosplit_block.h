// A block of memory for autosplitters that read a game's memory (LiveSplit's
// scripts on Windows, their kin on Linux): found by its magic value, it says
// every frame how far the run has come. The game never reads it.
//
// Its layout, little-endian, every field at its natural alignment:
//
//   offset  size  field
//        0    16  magic: the 16 ASCII bytes "KOBLEPIPSA-SPLIT", no NUL
//       16     4  version: 1; a later layout has a higher number
//       20     4  size: 64, the block's bytes
//       24     4  sequence: odd while the game writes the block, even once
//                 it is whole; a reader that sees it change, or odd, reads
//                 again
//       28     4  scene: the scene number (10 the title, 98 a card, 100 play)
//       32     8  frames: game frames run since the game started
//       40     8  game time: the run's frames from the start press on the
//                 title, never counting the pause (60 a second)
//       48     4  world: 0 to 2, 3 for the closing room
//       52     4  stage: 0 to 3
//       56     4  run: 0 no run, 1 running, 2 finished at the closing room
//       60     4  splits: the stages cleared in this run
//
// The magic lives in the block alone: the game holds no other copy of it,
// so the first match in the game's memory is the block.
#pragma once

#include <cstdint>

struct AutosplitBlock {
    char magic[16];
    uint32_t version;
    uint32_t size;
    uint32_t sequence;
    int32_t scene;
    uint64_t frames;
    int64_t gameFrames;
    int32_t world;
    int32_t stage;
    int32_t run;
    int32_t splits;
};

static_assert(sizeof(AutosplitBlock) == 64, "the block's layout is read by programs outside the game");

enum AutosplitRun { AutosplitNoRun, AutosplitRunning, AutosplitFinished };

extern volatile AutosplitBlock Autosplit;
