// The best-score file.
#pragma once

#include "stage/game_requests.h"

struct PlayerState;

// The best-score file, "SaveData.dat" in the game folder, or in the player's
// data folder for an installed game; the sim points it elsewhere so it never
// touches a player's file.
extern const char* TopScoreFile;

// Loading: reads the best-score file into topScore. Writing it is the end of
// a game's request, WriteTopScore.
void ReadTopScore(PlayerState& p);
