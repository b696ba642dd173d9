// The best-score file.
#pragma once

#include "stage/run_events.h"

#include <string>

struct PlayerState;

// The best-score file, "SaveData.dat" in the game folder, or in the player's
// data folder for an installed game; the sim points it elsewhere so it never
// touches a player's file. "" keeps the best score for this run only.
extern const char* TopScoreFile;
// The name the write gives the new file before it takes the old one's place:
// the file's name with this process's number, so two copies never share it.
std::string TopScoreTempFile();

// Loading: reads the best-score file into topScore. Writing it is the end of
// the scenes' request, WriteTopScore.
void ReadTopScore(PlayerState& p);
// Called by the program when the game stops mid-game (the window closed, the
// game quit): a score above the best is kept as GAME OVER keeps it. Nothing
// is written otherwise.
void KeepTopScoreOnLeaving(PlayerState& p);
