// koble-pipsa-soak: the game played by random controls, seeded, from the
// intro card of every stage and the closing room in turn, with every
// invariant checked after every frame and a savestate round trip (save,
// play on, restore, play the same again: the same state) at random frames.
// Every episode is recorded as the window records a run; the recording is
// read back and must hold the controls played and end where the run did,
// and one episode in four is played again from it to that very end.
// The seed of a failure plays the same failure again.
#include "app/frame_loop.h"
#include "app/savestate.h"
#include "app/top_score.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "recording/run_end.h"
#include "recording/run_tape.h"
#include "scenes/scene.h"
#include "tools/sim/invariants.h"
#include "tools/sim/report.h"
#include "tools/sim/scratch_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every stage of the three worlds, then the closing room.
constexpr int StartCount = 13;

// Held keys change in presses of 1 to 1,500 frames, short ones as likely as
// long ones on a log scale; start (and so the pause) is pressed now and then.
struct RandomControls {
    std::mt19937 chance;
    uint32_t bits = 0;
    long left = 0;

    uint32_t Next()
    {
        if (left == 0) {
            left = std::lround(std::exp(std::uniform_real_distribution<double>(0.0, std::log(1500.0))(chance)));
            bits = 0;
            for (uint32_t key : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u})
                if (chance() % 100 < 35) bits |= key;
            if (chance() % 100 < 8) bits |= 0x800;
        }
        left--;
        return bits;
    }
};

// The whole observable state as text: the dump and the random generator.
std::string StateText()
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    WriteDump(out, 0, SceneId);
    std::fclose(out);
    std::ostringstream all;
    all << text << Kit.random << ' ' << Kit.frame;
    for (int i = 0; i < MaxSounds; i++)
        for (const VoiceState& v : Kit.voice[i]) all << ' ' << v.on << v.loop << v.startFrame;
    std::free(text);
    return all.str();
}

GameSnapshot Saved;

struct Soak {
    uint32_t seed;
    std::mt19937 chance;
    RandomControls controls;
    long frames = 0;
    long roundTrips = 0;
    int longestInGround = 0;
    long framesFrom[StartCount] = {};
    int episode = 0;

    bool Fail(const std::string& what)
    {
        std::fprintf(stderr, "soak: FAILED with seed %u, episode %d, after %ld frames: %s\n", seed, episode, frames,
                     what.c_str());
        return false;
    }

    RunTape tape;
    std::string recording; // where each episode is recorded
    std::vector<uint32_t> played;

    bool Step(SoakWatch& watch)
    {
        HeadlessPadBits = TapeFrame(tape, controls.Next());
        played.push_back(HeadlessPadBits);
        RunFrame();
        frames++;
        const std::string broken = CheckInvariants(watch);
        longestInGround = std::max(longestInGround, watch.framesInGround);
        return broken.empty() || Fail(broken);
    }

    // Save, play on, restore, play the same controls again: the same state.
    bool RoundTrip(SoakWatch& watch, long length)
    {
        SaveGame(Saved);
        const SoakWatch before = watch;
        const RandomControls controlsBefore = controls;
        for (long i = 0; i < length; i++)
            if (!Step(watch)) return false;
        const std::string first = StateText();
        RestoreGame(Saved);
        controls = controlsBefore;
        SoakWatch again = before;
        for (long i = 0; i < length; i++) {
            HeadlessPadBits = controls.Next();
            RunFrame();
            CheckInvariants(again);
        }
        roundTrips++;
        if (StateText() != first)
            return Fail("a savestate restored and played " + std::to_string(length) + " frames on differs");
        return true;
    }

    // From program start, a frame, then straight to the intro card of the
    // stage, as the sim does with a stage line.
    void BeginAt(int start, uint32_t seed, uint32_t firstBits)
    {
        KitSeedRandom(seed);
        HeadlessPadBits = firstBits;
        RunFrame();
        Player.world = start / 4;
        Player.stage = start % 4;
        GoToWorldIntro();
    }

    // The episode's recording holds the controls played, its end lines say
    // where the run ended and, played again, it ends there.
    bool CheckRecording(int start, bool playAgain)
    {
        const RunEnd end = CurrentRunEnd(tape.frames);
        FinishRecording(tape);
        Replay replay;
        std::string error;
        if (!ReadReplayFile(recording, replay, error)) return Fail("the recording does not read back: " + error);
        if (replay.frames != played) return Fail("the recording does not hold the controls played");
        std::string difference = FirstDifference(replay, end);
        if (replay.ends.empty() || !difference.empty())
            return Fail("the recording does not end where the run did: " + difference);
        if (!playAgain) return true;
        StopGame();
        if (StartGame() != 0) return Fail("the game did not start again");
        BeginAt(start, replay.seed, replay.frames[0]);
        for (size_t f = 1; f < replay.frames.size(); f++) {
            HeadlessPadBits = replay.frames[f];
            RunFrame();
        }
        difference = FirstDifference(replay, CurrentRunEnd((long)replay.frames.size()));
        return difference.empty() || Fail("the recording played again does not end where the run did: " + difference);
    }

    bool Episode(int start, long length)
    {
        if (StartGame() != 0) return Fail("the game did not start");
        const uint32_t seed = chance();
        tape = RunTape{};
        played.clear();
        std::string error;
        if (!StartRecording(tape, recording.c_str(), seed, error)) return Fail("cannot record: " + error);
        const uint32_t firstBits = TapeFrame(tape, 0);
        played.push_back(firstBits);
        BeginAt(start, seed, firstBits);
        frames++;
        SoakWatch watch;
        const long end = frames - 1 + length;
        bool ok = true;
        while (ok && frames < end) {
            if (chance() % 4000 == 0) ok = RoundTrip(watch, std::min<long>(end - frames, 30 + chance() % 600));
            else ok = Step(watch);
        }
        framesFrom[start] += length;
        ok = ok && CheckRecording(start, episode % 4 == 0);
        FinishRecording(tape);
        StopGame();
        return ok;
    }
};

bool ParseNumber(const char* text, unsigned long long limit, unsigned long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return text[0] >= '0' && text[0] <= '9' && errno == 0 && *end == '\0' && value <= limit;
}

std::string OwnFolder()
{
    std::error_code err;
    const fs::path self = fs::read_symlink("/proc/self/exe", err);
    return err ? std::string(".") : self.parent_path().string();
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long long frames = 100000;
    unsigned long long seed =
        (unsigned long long)std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF;
    for (int i = 1; i < argc; i++) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue && ParseNumber(argv[i + 1], 1ull << 40, frames)) {
            i++;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue && ParseNumber(argv[i + 1], 0xFFFFFFFF, seed)) {
            i++;
        } else {
            std::fprintf(stderr, "usage: koble-pipsa-soak [--frames N] [--seed N]\n");
            return 2;
        }
    }
    // The best score and each episode's recording go to a scratch folder.
    std::string error;
    if (!UseScratchFolder("soak", error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 1;
    }
    if (chdir(OwnFolder().c_str()) != 0) {
        std::fprintf(stderr, "soak: cannot enter the game folder: %s\n", std::strerror(errno));
        return 1;
    }

    Soak soak;
    soak.recording = ScratchFolder() + "/episode.txt";
    soak.seed = (uint32_t)seed;
    soak.chance.seed(soak.seed);
    soak.controls.chance.seed(soak.seed ^ 0x9E3779B9u);
    const auto started = std::chrono::steady_clock::now();
    bool ok = true;
    while (ok && soak.frames < (long)frames) {
        const long length = std::min<long>((long)frames - soak.frames, 5000 + soak.chance() % 25000);
        ok = soak.Episode(soak.episode % StartCount, length);
        soak.episode++;
    }
    std::remove(soak.recording.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: seed %u, %ld frames in %d episodes, %ld savestate round trips, %.0f frames a second: %s\n",
                soak.seed, soak.frames, soak.episode, soak.roundTrips, seconds > 0 ? soak.frames / seconds : 0.0,
                ok ? "every invariant held" : "FAILED");
    std::printf("soak: longest spell with her centre in solid ground: %d frames (at most %d allowed)\n",
                soak.longestInGround, MaxFramesInGround);
    std::printf("soak: frames from each start (1-1 .. 3-4, closing room):");
    for (long f : soak.framesFrom) std::printf(" %ld", f);
    std::printf("\n");
    return ok ? 0 : 1;
}
