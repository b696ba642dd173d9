// A replay that no longer ends where it did when it was recorded: the sim
// names the first end line it misses, with its line number.
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A replay file of this test's own, in its temporary folder.
std::string ScratchReplay(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".txt")).string();
}

// The text with its first `from` turned into `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Desync, TheFirstEndLineThatDiffersIsReported)
{
    const std::string original = ReadText(ReplayPath("stage-1-1.txt"));
    const struct {
        const char* what;
        std::string replay;
        int status;
        const char* report; // part of what the sim says, empty for no desync
    } cases[] = {
        {"as recorded", original, 0, ""},
        {"a frame more", Replace(original, "\n123 -\n", "\n124 -\n"), 3,
         "line 103: the recording ended with frame 2841, this run ends with frame 2842"},
        {"her first jump left out, so she never gets to the goal", Replace(original, "\n30 RJX\n", "\n30 RX\n"), 3,
         "line 104: the recording ended with scene 98, this run ends with scene 100"},
        {"a doctored score", Replace(original, "end score 1850", "end score 1860"), 3,
         "line 107: the recording ended with score 1860, this run ends with score 1850"},
        {"a position moved by a hair", Replace(original, "end x 6069.1999999999834", "end x 6069.1999999999844"), 3,
         "the recording ended with x 6069.1999999999844, this run ends with x 6069.1999999999834"},
    };
    const std::string path = ScratchReplay("desync");
    for (const auto& c : cases) {
        std::ofstream(path) << c.replay;
        const SimResult run = RunSim("--expect-end --input " + path);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.report), std::string::npos) << c.what << ": " << run.out;
        if (c.status == 0) {
            EXPECT_EQ(run.out.find("desync"), std::string::npos) << run.out;
        }
    }
    std::filesystem::remove(path);
}

TEST(Desync, ExpectingAnEndOfAReplayWithoutOneIsAMistake)
{
    // A second of standing on 1-1, recorded without its end.
    const std::string path = ScratchReplay("no-end");
    std::ofstream(path) << "stage 1-1\n60 -\n";
    const SimResult run = RunSim("--expect-end --input " + path);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("end lines"), std::string::npos) << run.out;
    std::filesystem::remove(path);
}

} // namespace
