// What the board makes of a submitted recording before and after it plays:
// the checks no run needs playing for, the run's content digest, and the
// ranks a verified run earns.
#pragma once

#include "board/run_play.h"
#include "board/run_store.h"
#include "recording/replay.h"

#include <string>
#include <vector>

// A player's name: 1 to 32 characters, printable, UTF-8.
bool IsPlayerName(const std::string& name);

// The run's content: its seed, stage, version, every frame's keys and its
// end lines, as a SHA-256 in hex. Comments, spacing and how the keys are
// split into lines make no other run.
std::string RunDigest(const Replay& replay);

// The ranks of a run that replays: whole-game score and time for a game
// from the title that reached the closing room, and each stage it finished;
// an assisted run's in the assisted categories, never beside the others.
std::vector<RunRank> RanksOf(const RunFigures& figures);
// "1-1" .. "4-1" for a clock's furthest stage, "" before any.
std::string ReachedName(int32_t reached);
