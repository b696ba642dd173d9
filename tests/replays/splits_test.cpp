// The run's clock on the recorded runs: each stage from its first play frame
// to the goal or its boss's defeat, the whole game from the start press to
// the closing room, paused frames left out. The figures were counted from the
// sim's frame dumps (the first frame that starts in play, the first with
// stageClear set) and the scene changes (the press, the closing room's card).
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

TEST(Splits, EveryRecordedRunGivesTheFramesCountedFromItsDumps)
{
    const struct {
        const char* file;
        const char* splits;
    } runs[] = {
        {"stage-1-1.txt", "stage 1-1 2238 frames 0:37.30\n"},
        {"stage-1-2.txt", "stage 1-2 2264 frames 0:37.73\n"},
        {"stage-1-3.txt", "stage 1-3 2170 frames 0:36.16\n"},
        {"boss-1-4.txt", "stage 1-4 1131 frames 0:18.85\n"},
        {"stage-2-1.txt", "stage 2-1 2928 frames 0:48.80\n"},
        {"stage-2-2.txt", "stage 2-2 3946 frames 1:05.76\n"},
        {"stage-2-3.txt", "stage 2-3 2699 frames 0:44.98\n"},
        {"boss-2-4.txt", "stage 2-4 1673 frames 0:27.88\n"},
        {"stage-3-1.txt", "stage 3-1 2058 frames 0:34.30\n"},
        {"stage-3-2.txt", "stage 3-2 2369 frames 0:39.48\n"},
        {"stage-3-3.txt", "stage 3-3 3762 frames 1:02.70\n"},
        {"boss-3-4.txt", "stage 3-4 2702 frames 0:45.03\n"},
        // No goal and no closing room reached from the title: nothing to time.
        {"stage-4-1.txt", ""},
        {"game-over.txt", ""},
        {"heroine_first_steps.txt", ""},
        // The press at frame 4, the closing room's card at frame 38062.
        {"full-game.txt", "stage 1-1 2238 frames 0:37.30\n"
                          "stage 1-2 2264 frames 0:37.73\n"
                          "stage 1-3 2170 frames 0:36.16\n"
                          "stage 1-4 1084 frames 0:18.06\n"
                          "stage 2-1 2982 frames 0:49.70\n"
                          "stage 2-2 4271 frames 1:11.18\n"
                          "stage 2-3 2848 frames 0:47.46\n"
                          "stage 2-4 1959 frames 0:32.65\n"
                          "stage 3-1 2021 frames 0:33.68\n"
                          "stage 3-2 2365 frames 0:39.41\n"
                          "stage 3-3 3762 frames 1:02.70\n"
                          "stage 3-4 1982 frames 0:33.03\n"
                          "game 38059 frames 10:34.31\n"},
    };
    for (const auto& r : runs) {
        const SimResult run = RunSim("--splits --expect-end --input " + ReplayPath(r.file));
        EXPECT_EQ(run.status, 0) << r.file << ": " << run.out;
        EXPECT_EQ(run.out, r.splits) << r.file;
    }
}

// Forty frames held paused in the middle of 1-1: the game plays the same
// frames, the run is 41 frames longer, and the stage's time is the same.
TEST(Splits, PausedFramesAreLeftOut)
{
    std::string paused = ReadText(ReplayPath("stage-1-1.txt"));
    const std::string still = "\n19 -\n";
    const size_t at = paused.find(still);
    ASSERT_NE(at, std::string::npos);
    paused.replace(at, still.size(), "\n9 -\n1 S\n40 -\n1 S\n9 -\n");
    const size_t end = paused.find("end frame 2841");
    ASSERT_NE(end, std::string::npos);
    paused.replace(end, 14, "end frame 2882");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("paused-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(path) << paused;
    const SimResult run = RunSim("--splits --expect-end --input " + path);
    std::filesystem::remove(path);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "stage 1-1 2238 frames 0:37.30\n");
}

} // namespace
