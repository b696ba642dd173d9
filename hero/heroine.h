// The heroine's update and drawing.
#pragma once

#include "hero/pad_hold.h"

struct PlayerState;

// Last update of every unpaused play frame: movement, forms, lives, stones.
void UpdateHeroine(PlayerState& p, const PadHoldCounters& pad);
// Third drawing step of every play frame; the stones are drawn first.
void DrawHeroine(const PlayerState& p);
