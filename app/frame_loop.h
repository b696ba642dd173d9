// The frame loop: start-up, one frame, and the whole run.
#pragma once

#include "stage/pad_hold.h"
#include "stage/player_state.h"

#include <cstdint>

// The two records the frame loop owns and hands to the steps.
extern PlayerState Player;
extern PadHoldCounters PadHold;

// Sets up the window and the kit; 0 when the game can run, -1 when not.
int StartGame();
// One frame: present, messages, clear, controls, the scene's steps.
// 0 to go on, nonzero once the window has been closed.
int RunFrame();
// The two halves of RunFrame. BeginFrame presents the last picture, takes
// the window's messages and clears; nonzero once the window has been
// closed, and then no game frame follows. StepGame is the game frame: the
// controls held, then the scene's steps.
int BeginFrame();
void StepGame(uint32_t pad);
// Shuts the kit down.
void StopGame();
