// Where a run ended: what a recording writes as its end lines, and what a
// replay of it is held against to find a desync. And how it began: the kind
// of run its header names.
#pragma once

#include "recording/replay.h"

#include <cstdio>
#include <string>

// The fields in the order of EndFieldNames.
struct RunEnd {
    double fields[7];
};

// The game as it stands after `frames` frames.
RunEnd CurrentRunEnd(long frames);
// One `end` line per field.
std::string EndLinesText(const RunEnd& end);
void WriteEndLines(std::FILE* out, const RunEnd& end);
// The first of the replay's end lines this run does not match, said in
// words with its line number; empty when every one matches.
std::string FirstDifference(const Replay& replay, const RunEnd& end);
// Called by whoever plays a replay right after its first frame, the Load
// frame: the run takes the kind its header names (StartGame makes every run
// a plain whole game), and a practice goes to its stage's intro card.
void StartReplayRun(const RunKind& kind);
// Called before each frame (from 1), after the menus' choices: the replay's
// changes of the run's kind for that frame, a practice started or a switch.
void CarryOutKindLines(const std::vector<KindLine>& lines, uint64_t frame);
