// The furthest stage a whole game has reached on this machine: the title's
// practice list offers it and every stage before it. Kept in reached.txt
// beside the best score ("SaveData.dat" stays its 4 bytes), written through
// the safe replace:
//
//     # KOBLE PIPSA: the furthest stage a game has reached ...
//     reached = 2-3
#pragma once

#include <cstdint>
#include <string>

struct PlayerState;

// Where it is kept; "" keeps it for this run only.
extern std::string ReachedStageFile;
// World * 4 + stage: 0 (1-1) at least, 12 (the closing room, 4-1) at most.
extern int32_t ReachedStage;

// The file's text read: the stage it names, 0 for none; a broken line is
// said in report as "name:LINE: why".
int32_t ReadReachedText(const std::string& text, const std::string& name, std::string& report);
std::string ReachedText(int32_t reached);
// Called at start: the file into ReachedStage, what was refused on stderr.
void ReadReachedStage();
// Called after each game frame the player plays: the intro card of a stage
// further than any before, in a whole game, is kept at once.
void NoteReachedStage(const PlayerState& p);
