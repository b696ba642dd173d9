// koble-pipsa-sim as scripts and CI call it.
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

std::vector<int> Scenes(const std::string& out)
{
    std::vector<int> scenes;
    const std::regex scene("\"scene\":(\\d+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), scene); it != std::sregex_iterator(); ++it)
        scenes.push_back(std::stoi((*it)[1]));
    return scenes;
}

std::string TempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(Sim, FirstFramesAreLoadEnterTitleTitle)
{
    const SimResult r = RunSim("--frames 3 --dump all");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{0, 1, 10}));
}

TEST(Sim, StageFlagStartsAtTheIntroCard)
{
    const SimResult r = RunSim("--stage 2-3 --frames 2 --dump 2");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{98}));
    EXPECT_NE(r.out.find("\"world\":1,\"stage\":2"), std::string::npos) << r.out;
}

TEST(Sim, MalformedReplayIsRefusedWithItsLine)
{
    const std::string path = TempFile("sim_cli_bad.replay");
    std::ofstream(path) << "seed 3\n10 R\n5 RZ\n";
    const SimResult r = RunSim("--input " + path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 3: unknown key 'Z'"), std::string::npos) << r.out;
    std::filesystem::remove(path);
}

TEST(Sim, ReplayRunsUntilItsInputEnds)
{
    const std::string path = TempFile("sim_cli_short.replay");
    std::ofstream(path) << "# four frames\n3 -\n1 S\n";
    const SimResult r = RunSim("--input " + path + " --dump last");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("{\"frame\":4,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"pad\":[0,0,0,0,0,0,0,0,0,0,0,1]"), std::string::npos) << r.out;
    std::filesystem::remove(path);
}

TEST(Sim, ScreenshotIsA512By448Png)
{
    const std::string path = TempFile("sim_cli_shot.png");
    std::filesystem::remove(path);
    const SimResult r = RunSim("--frames 5 --screenshot 4:" + path);
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream png(path, std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 512);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 448);
    std::filesystem::remove(path);
}

TEST(Sim, BadFlagsAreRefused)
{
    for (const char* args : {"--stage 5-1", "--frames -3", "--dump x", "--screenshot 12", "--wat"}) {
        const SimResult r = RunSim(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    }
}

} // namespace

namespace {

TEST(Sim, PrintMapWritesTwentySixRowsOfCodes)
{
    const SimResult r = RunSim("--print-map 1-4");
    ASSERT_EQ(r.status, 0) << r.out;
    int lines = 0;
    for (char c : r.out) lines += c == '\n';
    EXPECT_EQ(lines, 26);
    EXPECT_NE(r.out.find("\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"), std::string::npos) << r.out;
    EXPECT_EQ(RunSim("--print-map 4-2").status, 2);
}

} // namespace

namespace {

TEST(Sim, StartXPlacesHerAsACheckpointWould)
{
    const SimResult r = RunSim("--stage 1-1 --start-x 3200 --frames 124 --dump last");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{100}));
    EXPECT_NE(r.out.find("\"startX\":3200"), std::string::npos) << r.out;
    EXPECT_EQ(RunSim("--start-x 9").status, 2);
}

} // namespace

namespace {

TEST(Sim, AMissingPictureLeavesItOutAndTheGameRunsOn)
{
    namespace fs = std::filesystem;
    const fs::path game = fs::temp_directory_path() / "sim_cli_no_title";
    fs::remove_all(game);
    fs::create_directories(game);
    fs::copy(fs::path(GAME_DIR) / "image", game / "image");
    fs::remove(game / "image" / "title.png");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", game / "sound");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", game / "Sound");
    const SimResult r = RunSim("--frames 4 --trace --game-dir " + game.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("image/title.png"), std::string::npos);
    EXPECT_NE(r.out.find("\"text\":\"PUSH START BUTTON\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\":\"PIPSA\""), std::string::npos);
    fs::remove_all(game);
}

} // namespace
