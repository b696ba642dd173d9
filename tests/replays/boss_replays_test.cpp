// Each boss can be beaten: the recorded fights play back through the sim and
// end on the next world's intro card.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

std::string RunReplay(const std::string& name, int& status)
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

int Field(const std::string& dump, const char* name)
{
    std::smatch m;
    const std::regex field(std::string("\"") + name + "\":(-?\\d+)");
    return std::regex_search(dump, m, field) ? std::stoi(m[1]) : -999;
}

TEST(BossReplays, EveryBossIsBeatenAndTheNextWorldBegins)
{
    const struct {
        const char* file;
        int nextWorld;
    } fights[] = {{"boss-1-4.txt", 1}, {"boss-2-4.txt", 2}, {"boss-3-4.txt", 3}};
    for (const auto& f : fights) {
        int status = -1;
        const std::string dump = RunReplay(f.file, status);
        ASSERT_EQ(status, 0) << dump;
        EXPECT_EQ(Field(dump, "scene"), 98) << f.file << ": the replay ends on an intro card";
        EXPECT_EQ(Field(dump, "world"), f.nextWorld) << f.file;
        EXPECT_EQ(Field(dump, "stage"), 0) << f.file;
        EXPECT_GT(Field(dump, "lives"), 0) << f.file;
    }
}

} // namespace
