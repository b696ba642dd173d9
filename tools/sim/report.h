// The sim's JSON lines: a frame's whole state, and every kit call it made.
#pragma once

#include <cstdio>

// {"frame":F,"scene":N,"player":{...},"globals":{...},"pad":[...],
//  "objects":[...],"enemies":[...],"stones":[...]}
void WriteDump(std::FILE* out, int frame, int scene);
// One line per kit call of the frame just run.
void WriteTrace(std::FILE* out, int frame);
// A JSON string with its quotes.
void WriteJsonString(std::FILE* out, const char* text);
