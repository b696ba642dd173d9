// The timer the player sees and keeps. Recorded runs are played through the
// window's own frame (RunWindowFrame, on the headless kit so no frame waits
// for the display): the splits it shows, the bests it keeps and the ghosts
// kept with them must be the figures and the places the sim gives for the
// same runs.
#include "app/frame_loop.h"
#include "app/personal_bests.h"
#include "app/run_timer.h"
#include "platform/kit.h"
#include "recording/run_tape.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const RunTape* Playing;

// Every split the window shows as it plays the recording, in the sim's
// --splits lines; the bests go to the folder bests.
std::string PlayInWindow(const std::string& recording, const std::string& bests)
{
    RunTape tape;
    uint32_t seed = 1;
    std::string error;
    EXPECT_TRUE(LoadReplay(tape, recording.c_str(), seed, error)) << error;
    EXPECT_EQ(StartGame(), 0);
    KitSeedRandom(seed);
    tape.seed = seed;
    Playing = &tape;
    RecordingOfRun = [] { return RunSoFar(*Playing); };
    BestsPlace = bests;
    std::string shown;
    ShownSplit last;
    while (TapeReplaying(tape) && RunWindowFrame(tape) == 0) {
        const ShownSplit& s = Timer.split;
        if (s.showing && (!last.showing || last.name != s.name)) {
            char time[24];
            FormatGameTime(s.frames, time, sizeof time);
            shown += (s.name == GameBestName ? "game " : "stage " + s.name + " ") + std::to_string(s.frames) +
                     " frames " + time + "\n";
        }
        last = s;
    }
    RecordingOfRun = nullptr;
    StopGame();
    return shown;
}

// A copy of a recording paused in its first stretch of 19 frames with
// nothing held, for `frames` frames: the press that pauses stops the game in
// its frame, the press that goes on plays its frame, so the game plays the
// same frames and the run is frames + 1 longer.
std::string WithPause(const std::string& name, int frames)
{
    std::string text = ReadText(ReplayPath(name));
    const std::string still = "\n19 -\n";
    const size_t at = text.find(still);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, still.size(), "\n1 S\n" + std::to_string(frames) + " -\n1 S\n18 -\n");
    // Its end lines were the unpaused run's.
    text = text.substr(0, text.find("\nend "));
    const fs::path path = ThisTest().root / ("paused-" + name);
    std::ofstream(path) << text << "\n";
    return path.string();
}

TEST(WindowTimer, ShowsTheSplitsTheSimPrintsAndLeavesOutPausedFrames)
{
    const std::string paused = WithPause("full-game.txt", 400);
    for (const std::string& run : {ReplayPath("full-game.txt"), paused, ReplayPath("pause-menu.txt")}) {
        const SimResult sim = RunSim("--splits --input " + run);
        ASSERT_EQ(sim.status, 0) << sim.out;
        EXPECT_EQ(PlayInWindow(run, ""), sim.out) << run;
        const bool toTheEnd = run != ReplayPath("pause-menu.txt");
        EXPECT_EQ(sim.out.find("\ngame ") != std::string::npos, toTheEnd) << run;
    }
    // The pause made the run longer, never the times.
    EXPECT_EQ(RunSim("--splits --input " + paused).out, RunSim("--splits --input " + ReplayPath("full-game.txt")).out);
}

// Each stage's frames from the sim's --splits lines, by name.
std::map<std::string, long> SplitFrames(const std::string& splits)
{
    std::map<std::string, long> frames;
    std::istringstream lines(splits);
    std::string word, name;
    long count = 0;
    while (lines >> word) {
        if (word == "stage") lines >> name;
        else name = GameBestName;
        lines >> count;
        frames[name] = count;
        std::getline(lines, word);
    }
    return frames;
}

TEST(WindowTimer, KeepsEveryBestWithTheRunThatMadeItAndAGhostOfItsPath)
{
    const std::string run = ReplayPath("full-game.txt");
    const fs::path place = ThisTest().data / "koble-pipsa";
    const std::string splits = RunSim("--splits --input " + run).out;
    const std::map<std::string, long> want = SplitFrames(splits);
    ASSERT_EQ(want.size(), 13u) << splits;
    EXPECT_EQ(PlayInWindow(run, place.string()), splits);

    const std::string bests = BestsFolder(place.string(), false);
    for (const auto& [name, frames] : want) {
        const PersonalBest best = ReadBest(bests, name);
        ASSERT_TRUE(best.kept) << name;
        EXPECT_EQ(best.frames, frames) << name;
        EXPECT_EQ((long)best.ghost.size(), name == GameBestName ? 0 : frames) << name;
        // The recording kept plays to the same figure in the sim, to the end it says.
        const fs::path made = fs::path(bests) / (name + ".run.txt");
        const SimResult again = RunSim("--splits --expect-end --input " + made.string());
        EXPECT_EQ(again.status, 0) << name << ": " << again.out;
        EXPECT_EQ(SplitFrames(again.out)[name], frames) << name << ": " << again.out;
    }
    EXPECT_FALSE(fs::exists(BestsFolder(place.string(), true)));

    // Played again, every split ties its best and no file is written anew.
    const auto written = fs::last_write_time(fs::path(bests) / "1-1.best");
    PlayInWindow(run, place.string());
    EXPECT_EQ(fs::last_write_time(fs::path(bests) / "1-1.best"), written);
}

// The ghost of 1-1 is where the sim has her on each of the stage's frames:
// from the first frame that begins in play to the goal.
TEST(WindowTimer, TheGhostFollowsTheBestRunFrameByFrame)
{
    const std::string run = ReplayPath("full-game.txt");
    const fs::path place = ThisTest().data / "koble-pipsa";
    PlayInWindow(run, place.string());
    const PersonalBest best = ReadBest(BestsFolder(place.string(), false), "1-1");
    ASSERT_TRUE(best.kept);
    ASSERT_GT(best.ghost.size(), 100u);

    const SimResult scenes = RunSim("--scenes --frames 600 --input " + run);
    const size_t play = scenes.out.find("\"scene\":100");
    ASSERT_NE(play, std::string::npos) << scenes.out;
    const long into = std::stol(scenes.out.substr(scenes.out.rfind("\"frame\":", play) + 8));
    std::string frames;
    for (size_t i = 0; i < best.ghost.size(); i++) frames += (i ? "," : "") + std::to_string(into + 1 + (long)i);
    const SimResult dumps = RunSim("--dump " + frames + " --input " + run);
    ASSERT_EQ(dumps.status, 0);
    std::istringstream lines(dumps.out);
    std::string dump;
    size_t i = 0;
    for (; std::getline(lines, dump) && i < best.ghost.size(); i++) {
        EXPECT_EQ(best.ghost[i].x, DumpField(dump, "x")) << "frame " << i;
        EXPECT_EQ(best.ghost[i].y, DumpField(dump, "y")) << "frame " << i;
        EXPECT_EQ(best.ghost[i].facing, DumpField(dump, "facing") == 1 ? 1 : 0) << "frame " << i;
        EXPECT_GE(best.ghost[i].picture, 0) << "frame " << i;
    }
    EXPECT_EQ(i, best.ghost.size());
}

// A run with an assist on, as its recording's header says, keeps its bests
// apart, each with a recording that names the assist and replays to them.
TEST(WindowTimer, AnAssistedRunKeepsItsBestsApartWithItsKindInTheirRecordings)
{
    std::string text = ReadText(ReplayPath("full-game.txt"));
    text.replace(text.find("seed 1\n"), 7, "seed 1\nassist infinite-lives\n");
    const fs::path run = ThisTest().root / "assisted.txt";
    std::ofstream(run) << text;
    const fs::path place = ThisTest().data / "koble-pipsa";
    const std::string splits = RunSim("--splits --input " + run.string()).out;
    EXPECT_EQ(PlayInWindow(run.string(), place.string()), splits);
    EXPECT_FALSE(fs::exists(BestsFolder(place.string(), false)));
    const std::string bests = BestsFolder(place.string(), true);
    EXPECT_EQ(ReadBest(bests, GameBestName).frames, SplitFrames(splits)[GameBestName]);
    const fs::path made = fs::path(bests) / "2-2.run.txt";
    EXPECT_NE(ReadText(made).find("\nassist infinite-lives\n"), std::string::npos);
    const SimResult again = RunSim("--splits --expect-end --input " + made.string());
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(SplitFrames(again.out)["2-2"], SplitFrames(splits)["2-2"]) << again.out;
}

// Runs with help keep their bests apart, and a practice run keeps no
// whole-game best: the frames driven as the sim drives them, with the kind.
TEST(WindowTimer, AssistedBestsAreKeptApartAndPracticeKeepsNoGameBest)
{
    const fs::path place = ThisTest().data / "koble-pipsa";
    BestsPlace = place.string();
    const std::string recording = ReadText(ReplayPath("full-game.txt"));
    RunTape tape;
    uint32_t seed = 1;
    std::string error;
    ASSERT_TRUE(LoadReplay(tape, ReplayPath("full-game.txt").c_str(), seed, error)) << error;
    ASSERT_EQ(StartGame(), 0);
    KitSeedRandom(seed);
    RunKind assistedPractice;
    assistedPractice.invincible = true;
    assistedPractice.practiceStage = 0;
    for (uint32_t pad : tape.replay) {
        TimeFrameBegins();
        StepGame(pad);
        TimeFrameEnds(assistedPractice);
    }
    StopGame();
    EXPECT_TRUE(ReadBest(BestsFolder(place.string(), true), "3-4").kept);
    EXPECT_FALSE(ReadBest(BestsFolder(place.string(), true), GameBestName).kept);
    EXPECT_FALSE(fs::exists(BestsFolder(place.string(), false)));
}

// The hash of every stretch's states in a --digest, one a line.
std::string StateHashes(const std::string& digest)
{
    std::istringstream lines(digest);
    std::string frames, states, rest, hashes;
    while (lines >> frames >> states && std::getline(lines, rest)) hashes += frames + " " + states + "\n";
    return hashes;
}

// Drawn with a best to run against, its ghost and its splits, the game plays
// every frame of the whole run to the same state: only the drawing differs.
TEST(WindowTimer, DrawingTheTimerSplitsAndGhostChangesNoFrameOfTheGame)
{
    const std::string run = ReplayPath("full-game.txt");
    const std::string bests = (ThisTest().data / "koble-pipsa").string();
    ASSERT_EQ(RunSim("--timer --bests " + bests + " --input " + run).status, 0);
    ASSERT_TRUE(ReadBest(BestsFolder(bests, false), "2-3").kept);
    const SimResult plain = RunSim("--digest --input " + run);
    const SimResult timed = RunSim("--digest --timer --bests " + bests + " --input " + run);
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(timed.status, 0);
    EXPECT_GT(StateHashes(plain.out).size(), 1000u);
    EXPECT_EQ(StateHashes(timed.out), StateHashes(plain.out));
    EXPECT_NE(timed.out, plain.out) << "the timer drew nothing";
}

} // namespace
