// Every recorded run changes scene on the very frames it did when it was
// recorded: the sim's --scenes lines of each replay NAME.txt are kept beside
// it in NAME.scenes, so a step that moves the game by one frame anywhere in
// a run (a card shown a frame late, a start pressed a frame early) shows
// here even when the run still ends where its end lines say. After a change
// that is meant to move the game, write them again, with the digests, by
// scripts/replay_digests.
#include "tests/support/run_sim.h"
#include "tests/support/scene_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(std::istream& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A scene line with its scene's name: "scene":98 (WorldIntro).
std::string Named(const std::string& line)
{
    const int scene = DumpField(line, "scene");
    const std::string field = "\"scene\":" + std::to_string(scene);
    const size_t at = line.find(field);
    if (at == std::string::npos) return line;
    return line.substr(0, at + field.size()) + " (" + SceneNameOf(scene) + ")" + line.substr(at + field.size());
}

// Where two lists of scene lines part, in words; empty when they agree.
std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& now)
{
    for (size_t i = 0; i < std::max(kept.size(), now.size()); i++) {
        const std::string a = i < kept.size() ? kept[i] : "(no more scene changes)";
        const std::string b = i < now.size() ? now[i] : "(no more scene changes)";
        if (a != b) return "scene change " + std::to_string(i + 1) + ": recorded " + Named(a) + "\n  now " + Named(b);
    }
    return "";
}

TEST(SceneFrames, EveryReplayChangesSceneOnTheFramesItWasRecordedWith)
{
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayPath("")))
        if (entry.path().extension() == ".txt") replays.push_back(entry.path());
    std::sort(replays.begin(), replays.end());
    ASSERT_GE(replays.size(), 16u);
    for (const std::filesystem::path& replay : replays) {
        std::filesystem::path scenes = replay;
        scenes.replace_extension(".scenes");
        std::ifstream keptFile(scenes);
        ASSERT_TRUE(keptFile) << replay.filename() << " has no scene lines beside it";
        const SimResult run = RunSim("--scenes --input " + replay.string());
        ASSERT_EQ(run.status, 0) << run.out;
        std::istringstream now(run.out);
        const std::vector<std::string> kept = Lines(keptFile);
        EXPECT_FALSE(kept.empty()) << scenes.filename();
        EXPECT_EQ(FirstDifference(kept, Lines(now)), "") << replay.filename();
    }
}

} // namespace
