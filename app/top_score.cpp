// The best-score file: exactly 4 bytes, the score as a signed 32-bit number,
// least significant byte first, nothing else.
#include "app/top_score.h"

#include "platform/file_calls.h"
#include "platform/replace_file.h"
#include "stage/player_state.h"

#include <cstdio>
#include <cstring>

const char* TopScoreFile = "SaveData.dat";

// A missing or unreadable file gives 0. A longer file gives its first 4 bytes; a shorter one gives
// the bytes it has as the low bytes and zero for the rest. Odd values
// (negative, above 999999) are kept as they are.
void ReadTopScore(PlayerState& p)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    std::FILE* file = OpenFile(TopScoreFile, "rb");
    if (file) {
        // However few bytes arrive, those not read stay zero: a short file
        // or a read error is no reason to refuse the rest.
        if (std::fread(bytes, 1, sizeof bytes, file) < sizeof bytes) std::clearerr(file);
        std::fclose(file);
    }
    p.topScore =
        (int32_t)((uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24);
}

void KeepTopScoreOnLeaving(PlayerState& p)
{
    if (p.score > p.topScore) WriteTopScore(p);
}

std::string TopScoreTempFile() { return ReplacementName(TopScoreFile); }

// The file is replaced whole (platform/replace_file.h), so that a crash, a
// kill or a full disk in the write leaves the old best score. It is written
// every time, even when the best score did not change;
// when it cannot be written, the better score still stays in the record for
// this run, and the one line on stderr is all the game says of it. Without
// a file to keep it in, the best score lasts the run.
void WriteTopScore(PlayerState& p)
{
    if (p.score > p.topScore) p.topScore = p.score;
    if (!TopScoreFile[0]) return;
    const uint32_t bits = (uint32_t)p.topScore;
    const char bytes[4] = {(char)bits, (char)(bits >> 8), (char)(bits >> 16), (char)(bits >> 24)};
    if (const int failure = ReplaceFile(TopScoreFile, std::string(bytes, 4)))
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the best score in %s: %s\n", TopScoreFile,
                     std::strerror(failure));
}
