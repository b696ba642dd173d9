// The recorded runs heard through the game's mixer: the mixer listens and
// never steers, so every replay makes exactly the sound calls it made before
// the mixer was ever attached; a sound the game starts twice on one frame is
// heard once, and the loudest moments of the last boss fight stay under
// -1 dB true peak.
#include "platform/sound_mix.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"
#include "tests/support/true_peak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// A WAV file of the game's shape (16-bit mono, the 44-byte header our files
// and the sim's mix have) as samples.
std::vector<int16_t> WavSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() > 44 ? (bytes.size() - 44) / 2 : 0);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                          static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
    return samples;
}

uint64_t Fnv1a(const std::string& text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every replay's sound calls (the kit's trace lines of sounds started and
// stopped, frame by frame), as the game made them with no mixer attached:
// how many of each, and a digest of the lines.
TEST(HeardReplays, EveryReplayMakesTheSameSoundCallsWhileTheMixListens)
{
    const struct {
        const char* file;
        size_t starts, stops;
        uint64_t digest;
    } runs[] = {
        {"boss-1-4.txt", 122, 1, 0x222c0520d6a906eaull},  {"boss-2-4.txt", 184, 1, 0xe79f061465d9a2ecull},
        {"boss-3-4.txt", 279, 2, 0xfe4bbe5253691894ull},  {"full-game.txt", 2671, 13, 0x71e9814a9e8c1ca6ull},
        {"game-over.txt", 32, 5, 0x55a842ace061e49cull},  {"heroine_first_steps.txt", 12, 1, 0x563c8ccedeba5531ull},
        {"stage-1-1.txt", 134, 1, 0x8ab3391ac13a5f26ull}, {"stage-1-2.txt", 140, 1, 0x1edfbff84b2597d6ull},
        {"stage-1-3.txt", 133, 1, 0xeb87ab3b3403238cull}, {"stage-2-1.txt", 225, 1, 0x4a62bf4109ce6671ull},
        {"stage-2-2.txt", 368, 1, 0x24154e9cac5037fcull}, {"stage-2-3.txt", 219, 1, 0x1f3f17d4848682bdull},
        {"stage-3-1.txt", 119, 1, 0x5e73bb7f2072b88eull}, {"stage-3-2.txt", 173, 1, 0x958d7ff230be3327ull},
        {"stage-3-3.txt", 451, 1, 0xc6b6772684f60460ull}, {"stage-4-1.txt", 2, 0, 0x86ac5256f7f295b9ull},
    };
    const std::string mix = (ThisTest().root / "mix.wav").string();
    for (const auto& r : runs) {
        const SimResult run = RunCommand(std::string(GAME_DIR) + "/koble-pipsa-sim --input " + ReplayPath(r.file) +
                                         " --trace --mix " + mix + " | grep -E '\"op\":\"(sound|stop)\"'");
        ASSERT_EQ(run.status, 0) << r.file << ": " << run.out.substr(0, 400);
        EXPECT_EQ(Count(run.out, "\"op\":\"sound\""), r.starts) << r.file;
        EXPECT_EQ(Count(run.out, "\"op\":\"stop\""), r.stops) << r.file;
        EXPECT_EQ(Fnv1a(run.out), r.digest) << r.file;
    }
}

// The last boss fight is the game's loudest: its noisiest two seconds of the
// mix, by loudness, reach no higher than -1 dB true peak.
TEST(HeardReplays, TheLastBossFightStaysUnderMinusOneDecibelTruePeak)
{
    const std::string path = (ThisTest().root / "boss.wav").string();
    ASSERT_EQ(RunSim("--input " + ReplayPath("boss-3-4.txt") + " --mix " + path).status, 0);
    const std::vector<int16_t> mix = WavSamples(path);
    const size_t window = 2 * 22050;
    ASSERT_GT(mix.size(), 10 * window);
    double loudest = -1;
    size_t at = 0;
    for (size_t from = 0; from + window <= mix.size(); from += 22050 / 10) {
        double energy = 0;
        for (size_t i = from; i < from + window; ++i) energy += static_cast<double>(mix[i]) * mix[i];
        if (energy > loudest) loudest = energy, at = from;
    }
    const std::vector<int16_t> part(mix.begin() + static_cast<long>(at), mix.begin() + static_cast<long>(at + window));
    EXPECT_LE(TruePeakDb(part), -1.0) << "at " << at / 22050.0 << " s";
}

// The fight starts the warp twice on one frame again and again; heard alone,
// each such pair is one warp, sample for sample, not two on top of each
// other. (Pairs that come while an earlier warp still rings are left out.)
TEST(HeardReplays, TheWarpStartedTwiceOnOneFrameIsHeardOnce)
{
    const std::string path = (ThisTest().root / "warps.wav").string();
    const SimResult run =
        RunSim("--input " + ReplayPath("boss-3-4.txt") + " --trace --mix " + path + " --mix-only warp.wav");
    ASSERT_EQ(run.status, 0);
    std::vector<long> starts;
    const std::regex warp(R"(\{"frame":(\d+),"op":"sound","sound":"sound/warp.wav")");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), warp); it != std::sregex_iterator(); ++it)
        starts.push_back(std::stol((*it)[1]));
    const std::vector<int16_t> heard = WavSamples(path);
    const std::vector<int16_t> one = WavSamples(std::string(GAME_DIR) + "/sound/warp.wav");
    ASSERT_FALSE(one.empty());
    const long length = static_cast<long>(one.size());
    int pairs = 0;
    for (size_t i = 1; i < starts.size(); ++i) {
        const long frame = starts[i];
        if (starts[i - 1] != frame || (i >= 2 && (frame - starts[i - 2]) * 22050 / 60 < length)) continue;
        ++pairs;
        const long from = (frame - 1) * 22050 / 60 + LimiterDelay;
        ASSERT_LE(from + length, static_cast<long>(heard.size()));
        int worst = 0;
        for (long s = 0; s < length / 2; ++s) worst = std::max(worst, std::abs(heard[from + s] - one[s]));
        EXPECT_LE(worst, MixHeadroom + 1) << "frame " << frame;
    }
    EXPECT_GE(pairs, 5) << "the fight no longer doubles the warp: this test hears nothing";
}

} // namespace
