// The title screen and the best-score file.
#pragma once

#include "app/pad_hold.h"

#include <cstdint>

struct PlayerState;

extern int32_t TitlePhase;
extern int32_t TitleClock;

// Every Title frame, before DrawTitle.
void UpdateTitle(const PadHoldCounters& pad, PlayerState& p);
// Every Title frame; the status line is drawn over it.
void DrawTitle(const PlayerState& p);
// The best-score file, "SaveData.dat" in the game folder, or in the player's
// data folder for an installed game; the sim points it elsewhere so it never
// touches a player's file.
extern const char* TopScoreFile;

// Loading: reads the best-score file into topScore.
void ReadTopScore(PlayerState& p);
// End of a game: keeps the better score and writes it to "SaveData.dat".
void WriteTopScore(PlayerState& p);
