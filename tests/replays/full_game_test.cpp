// The whole game in one run as a player meets it: from program start, start
// on the title, every stage and boss in order with the lives, score, coins
// and form carried from one to the next, the closing room left with start,
// and back on the title with the best score written.
#include "recording/replay.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SceneChange {
    int frame, scene, world, stage, lives, score;
};

std::vector<SceneChange> SceneChanges(const std::string& out)
{
    const std::regex line(
        R"(\{"frame":(\d+),"scene":(\d+),"world":(\d+),"stage":(\d+),"lives":(-?\d+),"score":(\d+),)");
    std::vector<SceneChange> changes;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        changes.push_back(
            {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])});
    }
    return changes;
}

TEST(FullGame, FromTheTitleThroughEveryStageAndBackWithTheBestScoreWritten)
{
    const std::string save = (ThisTest().root / "SaveData.dat").string();
    // She leaves the closing room in the frame of the last press of start,
    // which already starts the next game: her score is the one before it.
    std::ifstream replayFile(ReplayPath("full-game.txt"));
    const std::string replayText((std::istreambuf_iterator<char>(replayFile)), std::istreambuf_iterator<char>());
    Replay replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(replayText, replay, error)) << error;
    ASSERT_FALSE(replay.hasStage) << "the run starts at program start";
    size_t leaving = replay.frames.size();
    while (leaving > 0 && (replay.frames[leaving - 1] & KeyBits('S')) == 0) leaving--;
    ASSERT_GT(leaving, 1u);
    const SimResult atLeaving =
        RunSim("--dump " + std::to_string(leaving - 1) + " --input " + ReplayPath("full-game.txt"));
    ASSERT_EQ(DumpField(atLeaving.out, "world"), 3) << "start is pressed in the closing room";
    const int score = DumpField(atLeaving.out, "score");
    ASSERT_GT(score, 0);

    const SimResult run =
        RunSim("--expect-end --scenes --dump last --save " + save + " --input " + ReplayPath("full-game.txt"));
    ASSERT_EQ(run.status, 0) << run.out.substr(0, 4000);
    const std::vector<SceneChange> changes = SceneChanges(run.out);
    ASSERT_FALSE(changes.empty());

    // Every intro card, in the order the game deals them; a lost life shows
    // the card of the same stage again, a game over would go back to 1-1.
    const std::vector<std::pair<int, int>> order = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2},
                                                    {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}};
    size_t next = 0;
    int titles = 0;
    for (const SceneChange& c : changes) {
        EXPECT_GT(c.lives, 0) << "frame " << c.frame;
        if (c.scene == 10) titles++;
        if (c.scene != 98) continue;
        const std::pair<int, int> card{c.world, c.stage};
        if (next > 0 && card == order[next - 1]) continue;
        ASSERT_LT(next, order.size()) << "frame " << c.frame;
        EXPECT_EQ(card, order[next]) << "frame " << c.frame;
        next++;
    }
    EXPECT_EQ(next, order.size()) << "every stage, the bosses and the closing room";
    EXPECT_EQ(titles, 2) << "the title at start and at the end, never in between";

    // It ends on the title, ready for a fresh run from 1-1, the score she
    // left the closing room with now the best.
    EXPECT_EQ(changes.back().scene, 10);
    const std::string dump = run.out.substr(run.out.rfind("{\"frame\":"));
    EXPECT_EQ(DumpField(dump, "scene"), 10);
    EXPECT_EQ(DumpField(dump, "world"), 0);
    EXPECT_EQ(DumpField(dump, "stage"), 0);
    EXPECT_EQ(DumpField(dump, "topScore"), score);

    std::ifstream file(save, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4u);
    const int32_t written =
        (int32_t)((uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24);
    EXPECT_EQ(written, score) << "the best-score file holds the run's score";
}

} // namespace
