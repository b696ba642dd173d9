// The status line, the pause and the end texts.
#pragma once

#include "hero/pad_hold.h"

#include <cstdint>

struct PlayerState;

extern int32_t HudClock;

extern int32_t PauseSound;
extern int32_t HudFont;
extern int32_t MessageFont;

// The status line, GAME OVER and PAUSE, over everything else in every
// Title, WorldIntro and Play frame.
void DrawHud(const PlayerState& p);
// The closing room's two texts, after the status line of a Play frame.
void DrawEndTexts(const PlayerState& p);
// First step of every Play frame.
void TogglePause(PlayerState& p, const PadHoldCounters& pad);
