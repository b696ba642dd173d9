// The map objects: bricks, boxes, coins, blocks, switches, warps, the goal.
#pragma once

#include <cstdint>

struct PlayerState;

extern int32_t ObjectClock;

// Stage-start scene: frees every record of the pool and starts the clock
// of its pictures again.
void ClearObjectPool();
// Second update of every unpaused play frame.
void UpdateObjects(PlayerState& p);
// Last of UpdateObjects, and after any change to the pool made outside it:
// lists the toggle blocks popping up in this frame.
void ListPoppingBlocks();
// Second drawing step of every play frame.
void DrawObjects(const PlayerState& p);
