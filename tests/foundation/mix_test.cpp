// The game's mixer, as the window and the sim both play it: voices at
// 1 / MixHeadroom summed in 32 bits, then the limiter raising the sum back
// to the files' level without letting it clip.
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/sound_mix.h"
#include "tools/sim/mix_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

// A lone sound under the limiter's knee comes out as it was written.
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
    const std::vector<int16_t> heard = Render(*mix, static_cast<int>(coin.size()));
    int worst = 0;
    for (size_t i = 0; i < coin.size(); ++i) worst = std::max(worst, std::abs(heard[i] - coin[i]));
    EXPECT_LE(worst, MixHeadroom + 1);
    std::filesystem::remove(path);
}

// A level of 1600 plays back at 1600: each voice adds that much.
TEST_F(Mixing, VoicesStartRestartLoopAndStopAsTheKitAsks)
{
    constexpr int Length = 1000, Level = 1600;
    const std::string path = TempPath("flat.wav");
    WriteSamples(path, std::vector<int16_t>(Length, Level));
    KitSetDataFolder(std::filesystem::temp_directory_path().c_str());
    const int sound = KitLoadSound("mix_test_flat.wav", 2);
    KitSetDataFolder("");
    ASSERT_GT(sound, 0);

    enum Act { Once, Loop, Stop };
    const struct {
        const char* what;
        std::vector<std::pair<int, Act>> acts;  // at sample, what the game asks
        std::vector<std::pair<int, int>> heard; // at sample, how many voices sound
    } cases[] = {
        {"played once, then silent", {{0, Once}}, {{0, 1}, {999, 1}, {1000, 0}, {2500, 0}}},
        {"looped, on past its end", {{0, Loop}}, {{999, 1}, {1000, 1}, {2999, 1}}},
        {"a second voice adds to the first",
         {{0, Once}, {500, Once}},
         {{499, 1}, {500, 2}, {999, 2}, {1000, 1}, {1500, 0}}},
        {"the voice taken again restarts",
         {{0, Once}, {300, Once}, {600, Once}},
         {{600, 2}, {1299, 2}, {1300, 1}, {1600, 0}}},
        {"stopped, every voice falls silent", {{0, Loop}, {200, Once}, {700, Stop}}, {{699, 2}, {700, 0}, {2000, 0}}},
    };
    for (const auto& c : cases) {
        KitStopSound(sound);
        MixRelease(*mix);
        std::vector<int16_t> heard;
        size_t act = 0;
        while (heard.size() < 3000) {
            while (act < c.acts.size() && c.acts[act].first == static_cast<int>(heard.size())) {
                const Act a = c.acts[act++].second;
                if (a == Stop) KitStopSound(sound);
                else KitPlaySound(sound, a == Loop ? KitPlayLoop : KitPlayOnce);
            }
            const int next = act < c.acts.size() ? c.acts[act].first : 3000;
            const std::vector<int16_t> part = Render(*mix, next - static_cast<int>(heard.size()));
            heard.insert(heard.end(), part.begin(), part.end());
        }
        for (const auto& [at, voices] : c.heard) EXPECT_NEAR(heard[at], voices * Level, 2) << c.what << " at " << at;
    }
    std::filesystem::remove(path);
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
