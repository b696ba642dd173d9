// The status line with GAME OVER and PAUSE, and the closing room's texts.
#pragma once

#include <cstdint>

struct PlayerState;

extern int32_t HudClock;

extern int32_t HudFont;
extern int32_t MessageFont;

// The status line, GAME OVER and PAUSE, over everything else in every
// Title, WorldIntro and Play frame.
void DrawHud(const PlayerState& p);
// The closing room's two texts, after the status line of a Play frame.
void DrawEndTexts(const PlayerState& p);
