// The resets of the run's record: for a new game, a new run and each stage
// start.
#pragma once

#include "stage/player_state.h"

// Program start, after the best score has been read.
void InitPlayerForGame(PlayerState& p);
// The title's start press, 180 frames on.
void InitPlayerForRun(PlayerState& p);
// The stage-start scene, before StartStage, which reads world and stage as
// this reset leaves them.
PlayerState& ResetPlayerForStage(PlayerState& p);
