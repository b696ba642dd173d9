// The frame loop: start-up, one frame, and the whole run.
#pragma once

#include "app/pad_hold.h"
#include "hero/player_state.h"

// The two records the frame loop owns and hands to the steps.
extern PlayerState Player;
extern PadHoldCounters PadHold;

// Sets up the window and the kit; 0 when the game can run, -1 when not.
int StartGame();
// One frame: present, messages, clear, controls, the scene's steps.
// 0 to go on, nonzero once the window has been closed.
int RunFrame();
// Shuts the kit down.
void StopGame();
// The program: start-up, frames until the window closes, shut-down.
// 0 after the window closed, -1 when the kit cannot start.
int RunGame();
