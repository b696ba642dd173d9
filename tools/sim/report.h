// The sim's JSON lines: a frame's whole state, and every kit call it made.
#pragma once

#include <cstdio>
#include <string>

// {"frame":F,"scene":N,"player":{...},"globals":{...},"pad":[...],
//  "objects":[...],"enemies":[...],"stones":[...]}
std::string DumpText(int frame, int scene);
void WriteDump(std::FILE* out, int frame, int scene);
// One line per kit call of the frame just run.
std::string TraceText(int frame);
void WriteTrace(std::FILE* out, int frame);
// A JSON string with its quotes.
void AppendJsonString(std::string& out, const char* text);
void WriteJsonString(std::FILE* out, const char* text);
