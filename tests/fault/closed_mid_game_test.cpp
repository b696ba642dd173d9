// The window closed in the middle of a game: a score above the best is kept,
// as GAME OVER would keep it, in the 4-byte file; one below it leaves the
// file as it was.
#include "tests/fault/run_game.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The first frames of the whole game's recorded run: from the title into 1-1,
// her stones breaking bricks.
std::string FirstFramesOfTheWholeGame(long frames)
{
    std::istringstream in(ReadAll(ReplayPath("full-game.txt")));
    std::string kept, line;
    long taken = 0;
    while (taken < frames && std::getline(in, line)) {
        if (line.rfind("seed ", 0) == 0) {
            kept += line + "\n";
            continue;
        }
        std::istringstream words(line);
        long count = 0;
        std::string keys;
        if (!(words >> count >> keys)) continue;
        count = std::min(count, frames - taken);
        taken += count;
        kept += std::to_string(count) + " " + keys + "\n";
    }
    return kept;
}

std::string FourBytes(int32_t score)
{
    const auto bits = (uint32_t)score;
    return std::string({(char)bits, (char)(bits >> 8), (char)(bits >> 16), (char)(bits >> 24)});
}

// Frames the recording of the window holds so far.
long RecordedFrames(const fs::path& recording)
{
    std::istringstream in(ReadAll(recording));
    long frames = 0;
    for (std::string line; std::getline(in, line);) {
        long count = 0;
        if (std::sscanf(line.c_str(), "%ld", &count) == 1) frames += count;
    }
    return frames;
}

TEST(ClosedMidGame, AScoreAboveTheBestIsKeptWhenTheWindowCloses)
{
    constexpr long Frames = 700;
    const fs::path runs = FreshFolder("runs");
    WriteAll(runs / "start.txt", FirstFramesOfTheWholeGame(Frames));
    // What she has scored by the end of the run's frames.
    const SimResult sim = RunSim("--end-lines --input " + (runs / "start.txt").string());
    std::smatch found;
    ASSERT_TRUE(std::regex_search(sim.out, found, std::regex("end score ([0-9]+)"))) << sim.out;
    const int32_t scored = std::stoi(found[1]);
    ASSERT_GT(scored, 100);

    const struct {
        const char* name;
        int32_t best;
        bool kept; // the score she had when the window closed, else the best as it was
    } cases[] = {{"above the best", 100, true}, {"below the best", scored + 100000, false}};
    for (const auto& c : cases) {
        const fs::path folder = GameFolder("closed");
        const fs::path runtime = FreshFolder("runtime");
        const fs::path played = runtime / "played.txt";
        WriteAll(folder / "SaveData.dat", FourBytes(c.best));
        const Launch l{
            {(folder / "koble-pipsa").string(), "--replay", (runs / "start.txt").string(), "--record", played.string()},
            folder,
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + runtime.string()},
            {},
            false,
            runtime / "stderr.txt"};
        const pid_t game = Start(l);
        // Closed a second after the run's last frame, in play.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (RecordedFrames(played) < Frames + 60 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(game, SIGTERM);
        EXPECT_EQ(WaitFor(game, 10), 0) << c.name << ": " << ReadAll(runtime / "stderr.txt");
        // The recording's end lines say where the window left the game.
        const std::string ends = ReadAll(played);
        ASSERT_TRUE(
            std::regex_search(ends, found, std::regex("end scene 100\nend world 0\nend stage 0\nend score ([0-9]+)")))
            << c.name << ": " << ends;
        const int32_t score = std::stoi(found[1]);
        EXPECT_GE(score, scored) << c.name;
        EXPECT_EQ(ReadAll(folder / "SaveData.dat"), FourBytes(c.kept ? score : c.best)) << c.name;
        EXPECT_FALSE(HoldsLeftover(folder)) << c.name;
        fs::remove_all(folder);
        fs::remove_all(runtime);
    }
    fs::remove_all(runs);
}

} // namespace
