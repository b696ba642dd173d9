// The best-score file: exactly 4 bytes, the score as a signed 32-bit number,
// least significant byte first, nothing else.
#include "app/top_score.h"
#include "stage/player_state.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* TopScoreFile = "SaveData.dat";

// A missing or unreadable file gives 0. A longer file gives its first 4 bytes; a shorter one gives
// the bytes it has as the low bytes and zero for the rest. Odd values
// (negative, above 999999) are kept as they are.
void ReadTopScore(PlayerState& p)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    std::FILE* file = std::fopen(TopScoreFile, "rb");
    if (file) {
        // However few bytes arrive, those not read stay zero.
        std::fread(bytes, 1, sizeof bytes, file);
        std::fclose(file);
    }
    p.topScore =
        (int32_t)((uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24);
}

// Writes the 4 bytes into "<file>.new" beside the file, pushes them to the
// disk and renames that over the file, so a crash, a kill or a full disk in
// between leaves the old best score whole. Returns 0, or the errno of the
// step that failed.
static int ReplaceTopScoreFile(int32_t score)
{
    char temp[1024];
    if (std::snprintf(temp, sizeof temp, "%s.new", TopScoreFile) >= (int)sizeof temp) return ENAMETOOLONG;
    const uint32_t bits = (uint32_t)score;
    const unsigned char bytes[4] = {(unsigned char)bits, (unsigned char)(bits >> 8), (unsigned char)(bits >> 16),
                                    (unsigned char)(bits >> 24)};
    std::FILE* file = std::fopen(temp, "wb");
    if (!file) return errno;
    int failure = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes ? 0 : errno;
    if (std::fflush(file) != 0 && !failure) failure = errno;
    if (fsync(fileno(file)) != 0 && !failure) failure = errno;
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (!failure && std::rename(temp, TopScoreFile) != 0) failure = errno;
    if (failure) std::remove(temp);
    return failure;
}

// The file is written every time, even when the best score did not change;
// when it cannot be written, the better score still stays in the record for
// this run, and the one line on stderr is all the game says of it.
void WriteTopScore(PlayerState& p)
{
    if (p.score > p.topScore) p.topScore = p.score;
    if (const int failure = ReplaceTopScoreFile(p.topScore))
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the best score in %s: %s\n", TopScoreFile,
                     std::strerror(failure));
}
