// The end of a game from end to end: five lives lost to her own stones, the
// GAME OVER text, the best score written again, the title with five lives.
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(GameOverReplay, LastLifeLeadsToGameOverTheBestScoreAndTheTitle)
{
    const std::string save = (ThisTest().root / "SaveData.dat").string();
    // 500, and two stray bytes that only a real write of the best score removes.
    const unsigned char best[6] = {0xF4, 0x01, 0, 0, 0xAA, 0xBB};
    std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(best), 6);
    const std::string replay = ReplayPath("game-over.txt");

    const std::string gameOver =
        RunSim("--input " + replay + " --save " + save + " --frames 2900 --trace --dump last").out;
    EXPECT_NE(gameOver.find("\"text\":\"GAME OVER\""), std::string::npos);
    EXPECT_EQ(DumpField(gameOver, "missState"), GameOverShown);

    const std::string end = RunSim("--input " + replay + " --save " + save + " --dump last").out;
    EXPECT_EQ(DumpField(end, "scene"), Title) << end;
    EXPECT_EQ(DumpField(end, "lives"), 5) << end;
    EXPECT_EQ(DumpField(end, "topScore"), 500) << end;
    EXPECT_EQ(std::filesystem::file_size(save), 4u);
}

} // namespace
