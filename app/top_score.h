// The best-score file.
#pragma once

struct PlayerState;

// The best-score file, "SaveData.dat" in the game folder, or in the player's
// data folder for an installed game; the sim points it elsewhere so it never
// touches a player's file.
extern const char* TopScoreFile;

// Loading: reads the best-score file into topScore.
void ReadTopScore(PlayerState& p);
// End of a game: keeps the better score and writes it to "SaveData.dat".
void WriteTopScore(PlayerState& p);
