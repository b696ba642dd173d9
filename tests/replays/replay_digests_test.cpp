// Every recorded run draws and does on every frame what it did when its
// digest was written: NAME.digest beside each replay NAME.txt holds every
// frame's state and kit calls hashed (koble-pipsa-sim --digest), so a step
// that changes one tile drawn on one frame shows here, with the frame where
// the runs part and what that frame now does, in words. After a change that
// is meant to move the game, write them again with scripts/replay_digests
// and say in the commit why they moved.
#include "tests/replays/digest_compare.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Field(const std::string& line, const char* name)
{
    std::smatch m;
    const std::regex field(std::string("\"") + name + "\":(\"[^\"]*\"|-?[0-9.e+-]+)");
    return std::regex_search(line, m, field) ? std::string(m[1]) : "";
}

// A trace line in words: "draw "image/map.png" tile 3 at 32,48".
std::string CallInWords(const std::string& line)
{
    const std::string op = Field(line, "op");
    std::string words = op.size() > 2 ? op.substr(1, op.size() - 2) : op;
    for (const char* name : {"image", "tile", "sound", "text", "alpha"}) {
        const std::string value = Field(line, name);
        if (value.empty()) continue;
        words += words == name ? " " + value : std::string(" ") + name + " " + value;
    }
    if (!Field(line, "x").empty()) words += " at " + Field(line, "x") + "," + Field(line, "y");
    return words;
}

// What the frame does now, from the sim's dump and trace.
std::string FrameNow(const std::filesystem::path& replay, long frame)
{
    const std::string f = std::to_string(frame);
    const SimResult run =
        RunSim("--input " + replay.string() + " --frames " + f + " --dump " + f + " --trace-frames " + f);
    if (run.status != 0) return "the sim cannot play to frame " + f + ": " + run.out;
    std::istringstream lines(run.out);
    std::string words;
    int calls = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"player\"") != std::string::npos) {
            words += "\n  now its scene is " + Field(line, "scene") + ", PIPSA at x " + Field(line, "x") + " y " +
                     Field(line, "y") + ", lives " + Field(line, "lives") + ", score " + Field(line, "score");
        } else if (line.find("\"op\"") != std::string::npos && calls++ < 24) {
            words += "\n  call " + std::to_string(calls) + " now: " + CallInWords(line);
        }
    }
    if (calls > 24) words += "\n  ... " + std::to_string(calls - 24) + " calls more";
    if (calls == 0) words += "\n  now it makes no kit call";
    return words;
}

std::vector<std::filesystem::path> Replays()
{
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayPath("")))
        if (entry.path().extension() == ".txt") replays.push_back(entry.path());
    std::sort(replays.begin(), replays.end());
    return replays;
}

TEST(ReplayDigests, EveryReplayDrawsAndDoesEveryFrameAsItsDigestSays)
{
    const std::vector<std::filesystem::path> replays = Replays();
    ASSERT_GE(replays.size(), 16u);
    for (const std::filesystem::path& replay : replays) {
        std::filesystem::path digest = replay;
        digest.replace_extension(".digest");
        const std::string kept = ReadText(digest);
        ASSERT_FALSE(kept.empty()) << replay.filename() << " has no digest beside it";
        const SimResult run = RunSim("--digest --input " + replay.string());
        ASSERT_EQ(run.status, 0) << run.out;
        const DigestParting parting = WhereDigestsPart(kept, run.out);
        if (parting.frame == 0) continue;
        // A state that parts first is often seen on the screen only later:
        // the frame where the drawing first differs is named too.
        const long callsFrame = FirstCallsDifference(kept, run.out);
        std::string calls;
        if (callsFrame > parting.frame)
            calls =
                "\nits kit calls first differ at frame " + std::to_string(callsFrame) + FrameNow(replay, callsFrame);
        ADD_FAILURE() << replay.filename().string() << ": " << parting.what << FrameNow(replay, parting.frame) << calls;
    }
}

// A stretch line of FIRST-LAST whose frames all hash to base, but for the
// frames listed with their own six digits.
std::string Stretch(long first, long last, const std::string& states, const std::string& calls,
                    const std::vector<std::pair<long, std::string>>& odd = {})
{
    std::string frames;
    for (long f = first; f <= last; f++) {
        std::string six = "abcdef";
        for (const auto& [at, digits] : odd)
            if (at == f) six = digits;
        frames += six;
    }
    return std::to_string(first) + "-" + std::to_string(last) + " " + states + " " + calls + " " + frames + "\n";
}

TEST(ReplayDigests, WhereTwoDigestsPartIsNamedByFrameAndHalf)
{
    const std::string s = "1111111111111111", c = "2222222222222222", x = "3333333333333333";
    const std::string recorded = Stretch(1, 300, s, c) + Stretch(301, 450, s, c);
    const struct {
        const char* name;
        std::string now;
        long frame;
        bool state;
        bool calls;
        const char* what;
        long callsFrame; // the first frame whose kit calls differ
    } cases[] = {
        {"the same run", recorded, 0, false, false, "", 0},
        {"one tile drawn otherwise on frame 312", Stretch(1, 300, s, c) + Stretch(301, 450, s, x, {{312, "abc123"}}),
         312, false, true, "frame 312 is the first that differs, in its kit calls (frames 1 to 311 as recorded)", 312},
        {"a clock a frame off from frame 7",
         Stretch(1, 300, x, x, {{7, "123123"}, {8, "123def"}}) + Stretch(301, 450, x, x), 7, true, true,
         "frame 7 is the first that differs, in its state and its kit calls", 7},
        {"the state on frame 5, the drawing from frame 9",
         Stretch(1, 300, x, x, {{5, "000def"}, {9, "000111"}}) + Stretch(301, 450, s, c), 5, true, false,
         "frame 5 is the first that differs, in its state", 9},
        {"the state alone on frame 1", Stretch(1, 300, x, c, {{1, "000def"}}) + Stretch(301, 450, s, c), 1, true, false,
         "frame 1 is the first that differs, in its state", 0},
        {"a difference the short hashes miss", Stretch(1, 300, s, x) + Stretch(301, 450, s, c), 1, false, true,
         "somewhere in frames 1 to 300, the kit calls differ", 0},
        {"a run ten frames longer", Stretch(1, 300, s, c) + Stretch(301, 460, x, x), 451, false, false,
         "the recorded run's last frame is 450, this run's 460", 0},
        {"a run ending a stretch early", Stretch(1, 300, s, c), 301, false, false,
         "this run ended before frame 301, the recorded run goes on", 0},
        {"a run going a stretch further", recorded + Stretch(451, 460, s, c), 451, false, false,
         "the recorded run ended before frame 451, this run goes on", 0},
        {"a torn line", Stretch(1, 300, s, c) + "301-450 11\n", 301, false, false,
         "line 2 of the new digest cannot be read", 0},
    };
    for (const auto& t : cases) {
        const DigestParting p = WhereDigestsPart(recorded, t.now);
        EXPECT_EQ(p.frame, t.frame) << t.name;
        EXPECT_EQ(p.state, t.state) << t.name;
        EXPECT_EQ(p.calls, t.calls) << t.name;
        EXPECT_NE(p.what.find(t.what), std::string::npos) << t.name << ": " << p.what;
        EXPECT_EQ(FirstCallsDifference(recorded, t.now), t.callsFrame) << t.name;
    }
}

} // namespace
