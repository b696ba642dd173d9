// Where a run ended: what a recording writes as its end lines, and what a
// replay of it is held against to find a desync.
#pragma once

#include "tools/sim/replay.h"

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
