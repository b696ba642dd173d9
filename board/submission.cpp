/*
 * Judges a player's name, boils a parsed recording down to a digest, and lists the ranks a played
 * run earns. The functions keep no state between calls and touch no database. RanksOf takes its
 * stage names from ReachedName, so a category's stage and a furthest stage are spelled alike.
 */
#include "board/submission.h"

#include <openssl/evp.h>

#include <cstdio>

bool IsPlayerName(const std::string& name)
{
    int characters = 0;
    for (size_t i = 0; i < name.size(); characters++) {
        const unsigned char lead = (unsigned char)name[i];
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 fits no pattern, gets 0 and is refused.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > name.size()) return false;
        // The mask keeps the lead's payload bits. For C3 A9 it is 0x1F, leaving 3, and 3 << 6 |
        // 0x29 makes 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; k++) {
            const unsigned char next = (unsigned char)name[i + k];
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and what is past Unicode are no text;
        // controls and the line and paragraph separators are not printable.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029) return false;
        i += length;
    }
    // Code points are counted, not bytes, so 32 characters may take up to 128 bytes.
    return characters >= 1 && characters <= 32;
}

std::string RunDigest(const Replay& replay)
{
    // A recording without a seed digests like one that names seed 1.
    std::string content = "seed " + std::to_string(replay.hasSeed ? replay.seed : 1) + "\n";
    if (replay.hasStage)
        content += "stage " + std::to_string(replay.world + 1) + "-" + std::to_string(replay.stage + 1) + "\n";
    // Nothing for a plain run, whose digest stays what it always was.
    content += RunKindHeaderText(replay.kind);
    for (const KindLine& line : replay.kindLines)
        content += "before " + std::to_string(line.beforeFrame) + " " +
                   RunKindChangeText(RunKind{}, line.kind, line.startsPractice);
    content += "version " + replay.version + "\n";
    // Equal neighbours are merged again here, whatever lines they came from: frames 4, 4, 0 give
    // "2 4" and "1 0".
    for (size_t i = 0; i < replay.frames.size();) {
        size_t same = 1;
        while (i + same < replay.frames.size() && replay.frames[i + same] == replay.frames[i]) same++;
        content += std::to_string(same) + " " + std::to_string(replay.frames[i]) + "\n";
        i += same;
    }
    for (const EndLine& end : replay.ends) {
        char value[40];
        // Seventeen significant digits keep any two different doubles apart.
        std::snprintf(value, sizeof value, "%.17g", end.value);
        content += "end " + end.name + " " + value + "\n";
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(content.data(), content.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < size; i++) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::vector<RunRank> RanksOf(const RunFigures& figures)
{
    std::vector<RunRank> ranks;
    if (!figures.replays) return ranks;
    const RunClock& c = figures.clock;
    const std::string apart = figures.assisted ? AssistedCategory : "";
    if (figures.fromTitle && c.gameFinished) {
        ranks.push_back(RunRank{apart + "game-score", c.gameScore});
        ranks.push_back(RunRank{apart + "game-time", c.gameFrames});
    }
    // A run that finishes a stage twice (a game after a game over) is
    // ranked by its better time.
    for (int i = 0; i < c.splitCount; i++) {
        // ReachedName takes this number apart again: world 1, stage 2 gives 6, and 6 / 4 is 1, 6 %
        // 4 is 2.
        const StageSplit& split = c.splits[i];
        const std::string category = apart + "stage-" + ReachedName(split.world * 4 + split.stage);
        bool better = true;
        for (RunRank& rank : ranks) {
            if (rank.category != category) continue;
            if (split.frames < rank.figure) rank.figure = split.frames;
            better = false;
        }
        if (better) ranks.push_back(RunRank{category, split.frames});
    }
    return ranks;
}

std::string ReachedName(int32_t reached)
{
    // Caught before the division, since -1 % 4 is -1 and names no stage.
    if (reached < 0) return "";
    char name[8];
    StageName(reached / 4, reached % 4, name, sizeof name);
    return name;
}
