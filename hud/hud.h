// The status line, and the fonts of the texts the scenes draw over play.
#pragma once

#include <cstdint>

struct PlayerState;

extern int32_t HudClock;

extern int32_t HudFont;
extern int32_t MessageFont;

// The status line, over everything else in every Title, WorldIntro and Play
// frame; the scenes' own texts (PAUSE, GAME OVER, the closing room's) go
// over it.
void DrawHud(const PlayerState& p);
