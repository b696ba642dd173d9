// Runs recorded in the real window, on SDL's dummy drivers: what was played
// is what the file holds, the sim plays it to the very same end, and a
// recording cut short by a kill is still a replay of what was played; and a
// display that goes away under the game ends it as a closed window does.
#include "app/frame_loop.h"
#include "app/top_score.h"
#include "menus/menu_parts.h"
#include "menus/menus.h"
#include "platform/kit.h"
#include "recording/run_end.h"
#include "recording/run_tape.h"
#include "scenes/scene.h"
#include "stage/run_kind.h"
#include "tests/support/own_home.h"
#include "tests/support/own_x_server.h"
#include "tests/support/run_sim.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RecordInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        TopScoreFile = scoreFile.c_str();
    }
    void TearDown() override { TopScoreFile = "SaveData.dat"; }

    static Replay Read(const fs::path& path)
    {
        Replay replay;
        std::string error;
        EXPECT_TRUE(ReadReplayFile(path, replay, error)) << error;
        return replay;
    }

    const fs::path folder = ThisTest().root;
    const std::string scoreFile = (folder / "SaveData.dat").string();
};

void PushKey(Uint32 type, SDL_Scancode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

TEST_F(RecordInWindow, TheFileHoldsWhatWasPlayedAndTheSimEndsWhereTheWindowDid)
{
    // From frame `first` to `last`, a key held down, or tapped and let go
    // again before each of those frames: shorter than a frame.
    const struct {
        int first, last;
        SDL_Scancode key;
        bool tap;
        uint32_t bit; // what the game is to see, 0 for a key no replay holds
    } script[] = {
        {20, 20, SDL_SCANCODE_W, true, 0x800},   {330, 420, SDL_SCANCODE_RIGHT, false, 0x4},
        {340, 340, SDL_SCANCODE_Z, true, 0x10},  {352, 365, SDL_SCANCODE_Z, false, 0x10},
        {360, 420, SDL_SCANCODE_X, false, 0x20}, {390, 390, SDL_SCANCODE_Z, true, 0x10},
        {395, 396, SDL_SCANCODE_C, true, 0},     {400, 400, SDL_SCANCODE_LEFT, true, 0x2},
    };
    constexpr int Frames = 430;
    const fs::path file = folder / "run.txt";

    ASSERT_EQ(StartGame(), 0);
    const uint32_t seed = KitRandomSeed();
    RunTape tape;
    std::string error;
    ASSERT_TRUE(StartRecording(tape, file.c_str(), seed, error)) << error;
    std::vector<uint32_t> played(Frames, 0);
    for (int frame = 1; frame <= Frames; frame++) {
        for (const auto& s : script) {
            if (frame < s.first || frame > s.last) continue;
            // A held key is the keyboard's down event of every frame.
            PushKey(SDL_KEYDOWN, s.key);
            if (s.tap) PushKey(SDL_KEYUP, s.key);
            played[frame - 1] |= s.bit;
        }
        ASSERT_EQ(BeginFrame(), 0);
        StepGame(TapeFrame(tape, KitReadPadState()));
    }
    FinishRecording(tape);
    StopGame();

    const Replay recorded = Read(file);
    EXPECT_EQ(recorded.seed, seed) << "the seed the game drew from the clock";
    EXPECT_EQ(recorded.frames, played) << "one entry per game frame, taps included, no key but the replay keys";
    ASSERT_EQ(recorded.ends.size(), 7u);
    EXPECT_EQ(recorded.ends[0].value, Frames);
    EXPECT_EQ(recorded.ends[1].value, 100) << "the run ended in play";
    EXPECT_GT(recorded.ends[5].value, 146) << "she had run to the right";

    const SimResult sim = RunSim("--expect-end --input " + file.string());
    EXPECT_EQ(sim.status, 0) << sim.out;
}

// A run with the assist on: the recording's header names every switch, the
// sim plays it to the very same end, and the same keys without the header
// end elsewhere, for she stood under her own stone.
TEST_F(RecordInWindow, AnAssistedRunIsRecordedAsOneAndPlaysBackExactly)
{
    std::vector<uint32_t> keys(19, 0);
    keys.push_back(0x800);
    keys.resize(keys.size() + 310, 0);
    keys.push_back(0x10);
    keys.resize(keys.size() + 250, 0);
    const fs::path file = folder / "assisted.txt";
    ASSERT_EQ(StartGame(), 0);
    CurrentRunKind = RunKind{WholeGame, 60, true, true};
    RunTape tape;
    std::string error;
    ASSERT_TRUE(StartRecording(tape, file.c_str(), KitRandomSeed(), error)) << error;
    for (uint32_t bits : keys) {
        ASSERT_EQ(BeginFrame(), 0);
        StepGame(TapeFrame(tape, bits));
    }
    FinishRecording(tape);
    StopGame();

    const Replay recorded = Read(file);
    EXPECT_EQ(recorded.kind, (RunKind{WholeGame, 60, true, true}));
    EXPECT_EQ(recorded.frames, keys);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nassist speed 60\nassist invincible\nassist infinite-lives\n"), std::string::npos) << text;
    const SimResult sim = RunSim("--expect-end --input " + file.string());
    EXPECT_EQ(sim.status, 0) << sim.out;

    std::string plain = text;
    for (const char* line : {"assist speed 60\n", "assist invincible\n", "assist infinite-lives\n"})
        plain.erase(plain.find(line), std::string(line).size());
    const fs::path unassisted = folder / "unassisted.txt";
    std::ofstream(unassisted) << plain;
    const SimResult without = RunSim("--expect-end --input " + unassisted.string());
    EXPECT_EQ(without.status, 3) << "the same keys without the assist end elsewhere: " << without.out;
}

// A practice chosen from the list and a switch turned on part-way through a
// recording: the lines that say so come before their frames, and the sim
// plays the whole run to the very same end.
TEST_F(RecordInWindow, APracticeAndASwitchPartWayAreRecordedBeforeTheirFrames)
{
    const fs::path file = folder / "session.txt";
    ASSERT_EQ(StartGame(), 0);
    RunTape tape;
    std::string error;
    ASSERT_TRUE(StartRecording(tape, file.c_str(), KitRandomSeed(), error)) << error;
    for (int frame = 1; frame <= 60; frame++) ASSERT_EQ(RunWindowFrame(tape), 0);
    ChoosePractice(4);
    for (int frame = 61; frame <= 200; frame++) ASSERT_EQ(RunWindowFrame(tape), 0);
    EXPECT_EQ(SceneId, Play);
    EXPECT_EQ(Player.world * 4 + Player.stage, 4);
    CurrentRunKind.invincible = true;
    for (int frame = 201; frame <= 260; frame++) ASSERT_EQ(RunWindowFrame(tape), 0);
    FinishRecording(tape);
    StopGame();
    CloseMenus();

    const Replay recorded = Read(file);
    ASSERT_EQ(recorded.kindLines.size(), 2u);
    EXPECT_EQ(recorded.kindLines[0].beforeFrame, 61u);
    EXPECT_TRUE(recorded.kindLines[0].startsPractice);
    EXPECT_EQ(recorded.kindLines[0].kind.practiceStage, 4);
    EXPECT_EQ(recorded.kindLines[1].beforeFrame, 201u);
    EXPECT_TRUE(recorded.kindLines[1].kind.invincible);
    const SimResult sim = RunSim("--expect-end --scenes --input " + file.string());
    EXPECT_EQ(sim.status, 0) << sim.out;
    EXPECT_NE(sim.out.find("{\"frame\":61,\"scene\":98,\"world\":1,\"stage\":0,\"lives\":5"), std::string::npos)
        << sim.out;
}

TEST_F(RecordInWindow, ARecordingCutShortByAKillIsAReplayOfWhatWasPlayed)
{
    // The game plays this back and records it as it goes, until killed.
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << "seed 7\n19 -\n1 S\n320 -\n200 RX\n3 RJX\n400 RX\n";
    const fs::path recording = folder / "cut.txt";

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // Started in the test's own folder, it keeps its best score there.
        const std::string binary = std::string(GAME_DIR) + "/koble-pipsa";
        execl(binary.c_str(), binary.c_str(), "--replay", script.c_str(), "--record", recording.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    // Killed without warning once a few seconds are on disk.
    size_t written = 0;
    for (int wait = 0; wait < 600 && written < 240; wait++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Replay so_far;
        std::string error;
        if (ReadReplayFile(recording, so_far, error)) written = so_far.frames.size();
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game was still running when killed";
    ASSERT_GE(written, 240u);

    const Replay cut = Read(recording);
    const Replay whole = Read(script);
    EXPECT_EQ(cut.seed, 7u);
    EXPECT_TRUE(cut.ends.empty()) << "a killed game writes no end";
    ASSERT_GE(cut.frames.size(), written);
    ASSERT_LE(cut.frames.size(), whole.frames.size());
    EXPECT_TRUE(std::equal(cut.frames.begin(), cut.frames.end(), whole.frames.begin()))
        << "the recording is the start of what was played";
    const SimResult sim = RunSim("--end-lines --input " + recording.string());
    EXPECT_EQ(sim.status, 0) << sim.out;
    EXPECT_NE(sim.out.find("end frame " + std::to_string(cut.frames.size())), std::string::npos) << sim.out;
}

TEST_F(RecordInWindow, ADisplayGoneEndsTheGameAsAClosedWindowWould)
{
    OwnXServer server;
    ASSERT_EQ(server.Start("1024x768x24"), "");
    const fs::path recording = folder / "display-gone.txt";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // The whole game's recorded run, which scores within its first 700 frames.
        const std::string binary = std::string(GAME_DIR) + "/koble-pipsa";
        const std::string played = ReplayPath("full-game.txt");
        execl(binary.c_str(), binary.c_str(), "--replay", played.c_str(), "--record", recording.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    size_t written = 0;
    for (int wait = 0; wait < 600 && written < 700; wait++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Replay so_far;
        std::string error;
        if (ReadReplayFile(recording, so_far, error)) written = so_far.frames.size();
    }
    // The X server ends without a word, as when a session is killed.
    server.Kill();
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_GE(written, 700u);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);

    const Replay ended = Read(recording);
    EXPECT_FALSE(ended.ends.empty()) << "the recording has its end lines";
    const SimResult sim = RunSim("--expect-end --end-lines --input " + recording.string());
    EXPECT_EQ(sim.status, 0) << sim.out;
    const size_t said = sim.out.find("end score ");
    ASSERT_NE(said, std::string::npos) << sim.out;
    const int score = std::stoi(sim.out.substr(said + 10));
    EXPECT_GT(score, 0) << sim.out;
    int32_t kept = -1;
    std::ifstream(ThisTest().data / "koble-pipsa" / "SaveData.dat", std::ios::binary).read((char*)&kept, sizeof kept);
    EXPECT_EQ(kept, score) << "the best score, kept as a closed window keeps it";
}

// What `--replay` and the web page play: a run that starts at a stage's card,
// played in the window through the tape, ends where its end lines say.
TEST_F(RecordInWindow, TheWindowPlaysRecordedRunsToTheirEndLines)
{
    Replay replay = Read(fs::path(SOURCE_DIR) / "tests/replays/heroine_first_steps.txt");
    ASSERT_TRUE(replay.hasStage);
    const uint32_t seed = replay.seed;
    RunTape tape;
    TakeReplay(tape, replay);
    ASSERT_EQ(StartGame(), 0);
    KitSeedRandom(seed);
    while (TapeReplaying(tape)) ASSERT_EQ(RunWindowFrame(tape), 0);
    EXPECT_EQ(FirstDifference(replay, CurrentRunEnd(tape.frames)), "");
    StopGame();
}

} // namespace
