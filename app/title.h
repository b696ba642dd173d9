// The title screen.
#pragma once

#include "hero/pad_hold.h"

#include <cstdint>

struct PlayerState;

extern int32_t TitlePhase;
extern int32_t TitleClock;

extern int32_t TitleImage;
extern int32_t TitleMusic;
extern int32_t StartSound;
extern int32_t TitleFont;

// Every Title frame, before DrawTitle.
void UpdateTitle(const PadHoldCounters& pad, PlayerState& p);
// Every Title frame; the status line is drawn over it.
void DrawTitle(const PlayerState& p);
