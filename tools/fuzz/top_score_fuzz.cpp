// Fuzzes the best-score reader with files of every length and content: it
// gives the first four bytes, low first, zero for those missing.
#include "app/top_score.h"
#include "stage/player_state.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = "/tmp/koble-pipsa-top-score-fuzz-" + std::to_string(getpid());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
    TopScoreFile = file.c_str();
    PlayerState p{};
    ReadTopScore(p);
    uint32_t expected = 0;
    for (size_t i = 0; i < 4 && i < size; i++) expected |= (uint32_t)data[i] << (8 * i);
    if ((uint32_t)p.topScore != expected) std::abort();
    std::remove(file.c_str());
    return 0;
}
