// The sim's --print-map: a built-in layout as text.
#pragma once

#include <cstdio>

// Writes the built-in layout of world, stage as 26 lines of cell codes
// separated by spaces, one map row per line. Returns 0, or -1 (writing
// nothing) when there is no such stage.
int PrintStageMap(std::FILE* out, int world, int stage);
