// Fuzzes the replay reader: any bytes at all are read or refused with a line
// number and a printable reason, never a crash.
#include "recording/replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Replay replay;
    std::string error;
    const bool read = ParseReplay(std::string((const char*)data, size), replay, error);
    if (read && replay.frames.size() > MaxReplayFrames) std::abort();
    if (!read && error.rfind("line ", 0) != 0) std::abort();
    for (unsigned char c : error)
        if (c < 0x20 || c >= 0x7f) std::abort();
    return 0;
}
