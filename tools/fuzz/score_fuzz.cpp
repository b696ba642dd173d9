// Fuzzes the music scores of the asset generator: a score is read or refused
// with "line N: what", never a crash or a hang.
#include "assets/sound/score.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Score score;
    std::string error;
    if (!ParseScore(std::string((const char*)data, size), score, error) && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
