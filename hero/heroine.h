// The heroine's update and drawing.
#pragma once

#include "stage/pad_hold.h"

struct PlayerState;

// After the enemies in every unpaused play frame: forms, movement and a lost
// life. Her stones are updated later in the frame (UpdateStones).
void UpdateHeroine(PlayerState& p, const PadHoldCounters& pad);
// Third drawing step of every play frame; the stones are drawn first.
void DrawHeroine(const PlayerState& p);
