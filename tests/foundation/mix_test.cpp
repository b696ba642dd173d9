// The game's mixer, as the window and the sim both play it: voices at
// 1 / MixHeadroom summed in 32 bits, one start of a sound for a stack of
// them, then the limiter raising the sum back to the files' level without
// letting it clip, between the samples as well as on them.
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/sound_mix.h"
#include "tests/support/true_peak.h"
#include "tools/sim/mix_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("mix_test_" + name)).string();
}

void WriteSamples(const std::string& path, const std::vector<int16_t>& samples)
{
    MixFile file;
    ASSERT_TRUE(OpenMixFile(file, path.c_str()));
    AppendMix(file, samples.data(), static_cast<int>(samples.size()));
    ASSERT_TRUE(CloseMixFile(file));
}

std::vector<int16_t> Render(SoundMix& mix, int count)
{
    std::vector<int16_t> out(count);
    MixRender(mix, out.data(), count);
    return out;
}

int Peak(const std::vector<int16_t>& s)
{
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// The kit and a mixer that hears it, torn down after each test.
class Mixing : public testing::Test {
protected:
    std::unique_ptr<SoundMix> mix = std::make_unique<SoundMix>();
    void SetUp() override
    {
        ASSERT_EQ(KitStart(), 0);
        HeadlessMixInto(mix.get());
    }
    void TearDown() override
    {
        HeadlessMixInto(nullptr);
        MixRelease(*mix);
        KitShutdown();
    }
};

// Every sound of the game with all three of its voices, each voice started a
// frame after the one before: far more than play ever sounds at once.
TEST_F(Mixing, EveryVoiceAtOnceStaysUnderFullScaleAndLoud)
{
    std::vector<int> sounds;
    for (const auto& entry : std::filesystem::directory_iterator("sound"))
        if (entry.path().extension() == ".wav")
            sounds.push_back(KitLoadSound(("sound/" + entry.path().filename().string()).c_str(), 3));
    ASSERT_GE(sounds.size(), 30u);
    std::vector<int16_t> heard;
    for (long frame = 1; frame <= 180; ++frame) {
        if (frame <= 3)
            for (int sound : sounds) KitPlaySound(sound, KitPlayOnce);
        const std::vector<int16_t> share = Render(*mix, MixFrameSamples(frame));
        heard.insert(heard.end(), share.begin(), share.end());
    }
    EXPECT_LT(Peak(heard), 32000);
    // The mix is loud, not squashed to nothing.
    EXPECT_GT(Peak(heard), 20000);
}

// A lone sound under the limiter's knee comes out as it was written, the
// limiter's short look ahead later.
TEST_F(Mixing, QuietSoundPassesUnchanged)
{
    std::vector<int16_t> coin;
    ASSERT_TRUE(ReadMixSamples("sound/coin.wav", coin));
    for (int16_t& v : coin) v = static_cast<int16_t>(v / 2);
    ASSERT_LT(Peak(coin), 0.6 * 32768);
    const std::string path = TempPath("quiet_coin.wav");
    WriteSamples(path, coin);
    KitSetDataFolder(std::filesystem::temp_directory_path().c_str());
    const int sound = KitLoadSound("mix_test_quiet_coin.wav", 1);
    KitSetDataFolder("");
    KitPlaySound(sound, KitPlayOnce);
    const std::vector<int16_t> heard = Render(*mix, static_cast<int>(coin.size()) + LimiterDelay);
    int worst = 0;
    for (size_t i = 0; i < coin.size(); ++i) worst = std::max(worst, std::abs(heard[i + LimiterDelay] - coin[i]));
    EXPECT_LE(worst, MixHeadroom + 1);
    std::filesystem::remove(path);
}

enum Act { Once, Loop, Stop };

// What the game asks of one sound, at which sample of the mix.
using Acts = std::vector<std::pair<int, Act>>;
// How many voices of a flat sound are heard at a sample of the mix.
using Heard = std::vector<std::pair<int, int>>;

// A sound of Level at every sample plays back at Level: each voice heard
// adds that much.
constexpr int Level = 1600;

// A flat sound of `length` samples with `voices` voices, played as the acts
// say, and what comes out, with the limiter's delay taken off.
std::vector<int16_t> PlayFlatSound(SoundMix& mix, int length, int voices, const Acts& acts, int total)
{
    const std::string name = "flat_" + std::to_string(length) + ".wav";
    WriteSamples(TempPath(name), std::vector<int16_t>(length, Level));
    KitSetDataFolder(std::filesystem::temp_directory_path().c_str());
    const int sound = KitLoadSound(("mix_test_" + name).c_str(), voices);
    KitSetDataFolder("");
    if (sound <= 0) return {};
    MixRelease(mix);
    std::vector<int16_t> heard;
    size_t act = 0;
    total += LimiterDelay;
    while (static_cast<int>(heard.size()) < total) {
        while (act < acts.size() && acts[act].first == static_cast<int>(heard.size())) {
            const Act a = acts[act++].second;
            if (a == Stop) KitStopSound(sound);
            else KitPlaySound(sound, a == Loop ? KitPlayLoop : KitPlayOnce);
        }
        const int next = act < acts.size() ? acts[act].first : total;
        const std::vector<int16_t> part = Render(mix, next - static_cast<int>(heard.size()));
        heard.insert(heard.end(), part.begin(), part.end());
    }
    KitStopSound(sound);
    std::filesystem::remove(TempPath(name));
    heard.erase(heard.begin(), heard.begin() + LimiterDelay);
    return heard;
}

// Voices start, restart, loop and stop where the game asks, each start far
// enough from the last to be heard as one of its own.
TEST_F(Mixing, VoicesStartRestartLoopAndStopAsTheKitAsks)
{
    const struct {
        const char* what;
        Acts acts;
        Heard heard;
    } cases[] = {
        {"played once, then silent", {{0, Once}}, {{0, 1}, {3999, 1}, {4000, 0}, {9000, 0}}},
        {"looped, on past its end", {{0, Loop}}, {{3999, 1}, {4000, 1}, {11999, 1}}},
        {"a second voice adds to the first",
         {{0, Once}, {1500, Once}},
         {{1499, 1}, {1500, 2}, {3999, 2}, {4000, 1}, {5500, 0}}},
        {"the voice taken again restarts",
         {{0, Once}, {1500, Once}, {3000, Once}},
         {{3000, 2}, {5499, 2}, {5500, 1}, {6999, 1}, {7000, 0}}},
        {"stopped, every voice falls silent",
         {{0, Loop}, {1500, Once}, {2500, Stop}},
         {{2499, 2}, {2500, 0}, {9000, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> heard = PlayFlatSound(*mix, 4000, 2, c.acts, 12000);
        ASSERT_EQ(heard.size(), 12000u) << c.what;
        for (const auto& [at, voices] : c.heard) EXPECT_NEAR(heard[at], voices * Level, 2) << c.what << " at " << at;
    }
}

// Starts of one sound on one frame, or a frame or two apart, are heard as
// the first of them alone: it plays on to its own end, never restarted and
// never doubled. Three frames apart they are a run, and a short sound half
// played by the next frame sounds again every frame. Loops and a sound
// stopped and started again are never taken for a stack.
TEST_F(Mixing, StartsOfOneSoundWithinTheStackWindowSoundOnce)
{
    const int frame = MixRate / MixFramesPerSecond; // 367 samples
    const struct {
        const char* what;
        int length;
        Acts acts;
        Heard heard;
    } cases[] = {
        {"two starts on one frame", 4000, {{0, Once}, {0, Once}}, {{0, 1}, {3999, 1}, {4000, 0}}},
        {"a row of five blocks on one frame",
         4000,
         {{0, Once}, {0, Once}, {0, Once}, {0, Once}, {0, Once}},
         {{0, 1}, {2000, 1}, {3999, 1}, {4000, 0}}},
        {"a frame apart", 4000, {{0, Once}, {frame, Once}}, {{frame, 1}, {3999, 1}, {4000, 0}}},
        {"two frames apart", 4000, {{0, Once}, {2 * frame, Once}}, {{2 * frame, 1}, {3999, 1}, {4000, 0}}},
        {"three frames apart, a run",
         4000,
         {{0, Once}, {3 * frame, Once}},
         {{3 * frame - 1, 1}, {3 * frame, 2}, {3999, 2}, {4000, 1}, {4000 + 3 * frame, 0}}},
        {"a short tick every frame", 600, {{0, Once}, {frame, Once}}, {{frame, 2}, {599, 2}, {600, 1}}},
        {"looped twice on one frame", 4000, {{0, Loop}, {0, Loop}}, {{0, 2}, {5000, 2}}},
        {"stopped and started again on one frame",
         4000,
         {{0, Once}, {100, Stop}, {100, Once}},
         {{99, 1}, {100, 1}, {4099, 1}, {4100, 0}}},
        {"a stack heard out, then a start of its own",
         1000,
         {{0, Once}, {0, Once}, {1200, Once}},
         {{999, 1}, {1000, 0}, {1200, 1}, {2199, 1}, {2200, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> heard = PlayFlatSound(*mix, c.length, 3, c.acts, 6000);
        ASSERT_EQ(heard.size(), 6000u) << c.what;
        for (const auto& [at, voices] : c.heard) EXPECT_NEAR(heard[at], voices * Level, 2) << c.what << " at " << at;
    }
}

// White noise from -1 to 1, the same every run.
double Noise(int i)
{
    static std::vector<double> noise;
    if (noise.empty()) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> between(-1.0, 1.0);
        for (int n = 0; n < MixRate; ++n) noise.push_back(between(random));
    }
    return noise[i % MixRate];
}

// Whatever is summed, nothing the mix gives out reaches over the limiter's
// ceiling, measured between the samples by a meter of its own: the hardest
// cases are a high tone whose samples straddle its crests, full-scale
// squares and noise far over full scale. A quiet tone under the knee comes
// through untouched.
TEST(MixLimiter, TruePeakStaysUnderTheCeiling)
{
    const double pi = std::acos(-1.0);
    const struct {
        const char* what;
        double (*wave)(int i, double pi);
        double level; // of the sum, against full scale
    } cases[] = {
        {"a quarter-rate tone sampled between its crests", [](int i, double p) { return std::sin(p * i / 2 + p / 4); },
         1.2},
        {"a tone just under the top", [](int i, double p) { return std::sin(2 * p * i * 9000.0 / MixRate); }, 1.0},
        {"full-scale squares", [](int i, double) { return i / 50 % 2 ? 1.0 : -1.0; }, 1.0},
        {"noise far over full scale", [](int i, double) { return Noise(i); }, 4.0},
    };
    for (const auto& c : cases) {
        Limiter limiter{};
        std::vector<int16_t> sound(MixRate / 2);
        for (int i = 0; i < static_cast<int>(sound.size()); ++i)
            sound[i] = static_cast<int16_t>(std::lround(c.wave(i, pi) * c.level * 32767 / MixHeadroom));
        LimitMixedSound(sound.data(), static_cast<int>(sound.size()), limiter);
        EXPECT_LE(TruePeakDb(sound), LimiterCeilingDb + 0.2) << c.what;
        EXPECT_GT(TruePeakDb(sound), LimiterCeilingDb - 3.0) << c.what << ": squashed far under the ceiling";
        EXPECT_GT(limiter.pulledSamples, 0) << c.what;
    }

    Limiter limiter{};
    std::vector<int16_t> quiet(MixRate / 10);
    for (int i = 0; i < static_cast<int>(quiet.size()); ++i)
        quiet[i] =
            static_cast<int16_t>(std::lround(0.4 * 32767 / MixHeadroom * std::sin(2 * pi * i * 440.0 / MixRate)));
    std::vector<int16_t> heard = quiet;
    LimitMixedSound(heard.data(), static_cast<int>(heard.size()), limiter);
    int worst = 0;
    for (size_t i = 0; i + LimiterDelay < quiet.size(); ++i)
        worst = std::max(worst, std::abs(heard[i + LimiterDelay] - quiet[i] * MixHeadroom));
    EXPECT_LE(worst, 1);
    EXPECT_EQ(limiter.pulledSamples, 0);
}

// The player's volumes, as the window's mixer hears them: a flat level of
// 3200 in a piece marked as music and another in a sound, each voice at the
// level its volume gives (0 silent, 5 a quarter, 10 as made), the other kind
// untouched.
TEST_F(Mixing, TheVolumesSetTheMusicAndTheSoundsApart)
{
    constexpr int Length = 2000, Level = 3200;
    const std::string path = TempPath("volume.wav");
    WriteSamples(path, std::vector<int16_t>(Length, Level));
    KitSetDataFolder(std::filesystem::temp_directory_path().c_str());
    const int music = KitLoadSound("mix_test_volume.wav", 1);
    const int sound = KitLoadSound("mix_test_volume.wav", 1);
    KitSetDataFolder("");
    ASSERT_GT(music, 0);
    ASSERT_GT(sound, 0);
    KitMarkMusic(music);
    const struct {
        int musicVolume, soundVolume;
        int heardMusic, heardSound; // each alone
    } cases[] = {
        {10, 10, 3200, 3200}, {5, 10, 800, 3200}, {0, 10, 0, 3200}, {10, 5, 3200, 800}, {10, 0, 3200, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MixSetLevels(*mix, c.musicVolume, c.soundVolume);
        for (const auto& [handle, want] : {std::pair{music, c.heardMusic}, std::pair{sound, c.heardSound}}) {
            KitStopSound(music);
            KitStopSound(sound);
            KitPlaySound(handle, KitPlayOnce);
            // Past the limiter's look-ahead and before the sound's end.
            const std::vector<int16_t> heard = Render(*mix, Length);
            for (int at : {Length / 4, Length / 2, Length - Length / 4})
                EXPECT_NEAR(heard[at], want, MixHeadroom)
                    << "music " << c.musicVolume << ", sounds " << c.soundVolume << " at " << at;
        }
    }
    // Each step is louder than the one below it; out of range is the nearest.
    for (int level = 1; level <= MixFullLevel; level++) EXPECT_GT(MixLevelGain(level), MixLevelGain(level - 1));
    EXPECT_EQ(MixLevelGain(-3), 0);
    EXPECT_EQ(MixLevelGain(12), MixLevelGain(MixFullLevel));
    std::filesystem::remove(path);
}

// At the levels as made the mix is the one the sim writes, to the sample:
// a video sounds the same whatever the player set in the window.
TEST_F(Mixing, AtFullVolumeEverySampleIsAsMade)
{
    std::vector<int16_t> coin;
    ASSERT_TRUE(ReadMixSamples("sound/coin.wav", coin));
    const int sound = KitLoadSound("sound/coin.wav", 1);
    KitPlaySound(sound, KitPlayOnce);
    const std::vector<int16_t> asMade = Render(*mix, static_cast<int>(coin.size()));
    MixRelease(*mix);
    MixSetLevels(*mix, 3, 3);
    MixSetLevels(*mix, MixFullLevel, MixFullLevel);
    KitPlaySound(sound, KitPlayOnce);
    EXPECT_EQ(Render(*mix, static_cast<int>(coin.size())), asMade);
}

TEST(MixFrames, EverySixtyFramesMakeOneSecond)
{
    long total = 0;
    for (long frame = 1; frame <= 3600; ++frame) {
        const int n = MixFrameSamples(frame);
        EXPECT_TRUE(n == MixRate / 60 || n == MixRate / 60 + 1) << frame;
        EXPECT_LE(n, MaxFrameSamples);
        total += n;
        if (frame % 60 == 0) {
            EXPECT_EQ(total, frame / 60 * MixRate) << frame;
        }
    }
}

} // namespace
