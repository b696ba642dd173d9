// The figures scripts/bench reads: with KOBLE_PIPSA_PRESENT_LOG naming a
// file, every presented frame adds one line to it: the wall-clock time it was
// shown (seconds), how late the frame after it started against its deadline
// (milliseconds), how many pictures and texts the frame drew, and how long
// painting and showing it took (milliseconds).
#include "platform/file_calls.h"
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
std::FILE* Log;
}

void OpenPresentLog()
{
    const char* path = std::getenv("KOBLE_PIPSA_PRESENT_LOG");
    if (path && path[0]) Log = OpenFile(path, "w");
}

void LogPresent(double paintedFrom, double shownAt, double lateSeconds)
{
    if (!Log) return;
    int drawn = 0;
    for (int i = 0; i < Frame.count; i++) drawn += Frame.calls[i].op == OpDraw || Frame.calls[i].op == OpText;
    std::fprintf(Log, "%.6f %.3f %d %.3f\n", shownAt, lateSeconds * 1000.0, drawn, (shownAt - paintedFrom) * 1000.0);
    std::fflush(Log);
}

void ClosePresentLog()
{
    if (Log) std::fclose(Log);
    Log = nullptr;
}

double WallClockSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return (double)std::chrono::duration_cast<std::chrono::microseconds>(now).count() / 1e6;
}
