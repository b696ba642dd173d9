// Each stage can be finished: the recorded runs play back through the sim
// and end on the next stage's intro card, and the closing room on the title.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

std::string RunStageReplay(const std::string& name, int& status)
{
    const std::string command = std::string(GAME_DIR) + "/koble-pipsa-sim --dump last --input " + SOURCE_DIR +
                                "/tests/replays/" + name + " 2>&1";
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

int DumpField(const std::string& dump, const char* name)
{
    std::smatch m;
    const std::regex field(std::string("\"") + name + "\":(-?\\d+)");
    return std::regex_search(dump, m, field) ? std::stoi(m[1]) : -999;
}

TEST(StageReplays, EveryStageIsFinishedAndTheNextOneBegins)
{
    // World and stage as the game counts them, from 0: the goal of stage 3
    // of a world leads to its boss room, stage 4.
    const struct {
        const char* file;
        int nextWorld;
        int nextStage;
    } runs[] = {
        {"stage-1-1.txt", 0, 1}, {"stage-1-2.txt", 0, 2}, {"stage-1-3.txt", 0, 3},
        {"stage-2-1.txt", 1, 1}, {"stage-2-2.txt", 1, 2}, {"stage-2-3.txt", 1, 3},
        {"stage-3-1.txt", 2, 1}, {"stage-3-2.txt", 2, 2}, {"stage-3-3.txt", 2, 3},
    };
    for (const auto& r : runs) {
        int status = -1;
        const std::string dump = RunStageReplay(r.file, status);
        ASSERT_EQ(status, 0) << dump;
        EXPECT_EQ(DumpField(dump, "scene"), 98) << r.file << ": the replay ends on an intro card";
        EXPECT_EQ(DumpField(dump, "world"), r.nextWorld) << r.file;
        EXPECT_EQ(DumpField(dump, "stage"), r.nextStage) << r.file;
        EXPECT_GT(DumpField(dump, "lives"), 0) << r.file;
    }
}

TEST(StageReplays, TheClosingRoomLeadsBackToTheTitle)
{
    int status = -1;
    const std::string dump = RunStageReplay("stage-4-1.txt", status);
    ASSERT_EQ(status, 0) << dump;
    EXPECT_EQ(DumpField(dump, "scene"), 10) << "the replay ends on the title";
    EXPECT_EQ(DumpField(dump, "world"), 0) << "a fresh run starts from the first world";
}

} // namespace
