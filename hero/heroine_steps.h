// The pieces of the heroine update, in the order UpdateHeroine runs them.
#pragma once

#include "stage/pad_hold.h"

struct PlayerState;

// Grow, shrink and blink, before she moves.
void RunFormAnimations(PlayerState& p);
// Controls, walls, jumps, landings, belts, edges and the pit.
void MoveHeroine(PlayerState& p, const PadHoldCounters& pad);
// A lost life: the miss tile, the leap, then the intro card or game over.
void RunMissSequence(PlayerState& p);
