// The real kit's mixing: every channel plays quietly, the mixer sums them in
// 16 bits as SDL_mixer does, and the limiter raises the sum back to the files'
// level. Played on the game's own sound folder.
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<int16_t> LoadSamples(const std::string& path)
{
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &data, &bytes)) return {};
    std::vector<int16_t> samples(reinterpret_cast<int16_t*>(data), reinterpret_cast<int16_t*>(data) + bytes / 2);
    SDL_FreeWAV(data);
    return samples;
}

// Each voice is added the way SDL_mixer adds a channel at the kit's volume.
void AddVoice(std::vector<int>& sum, const std::vector<int16_t>& sound, int start)
{
    const int volume = MIX_MAX_VOLUME / MixHeadroom;
    for (size_t i = 0; i < sound.size() && start + i < sum.size(); ++i)
        sum[start + i] += sound[i] * volume / MIX_MAX_VOLUME;
}

std::vector<std::vector<int16_t>> EverySound()
{
    std::vector<std::vector<int16_t>> sounds;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_DIR) + "/sound"))
        if (entry.path().extension() == ".wav") sounds.push_back(LoadSamples(entry.path().string()));
    return sounds;
}

int Peak(const std::vector<int16_t>& s)
{
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Every sound of the game with all three of its voices, each voice started a
// frame after the one before: far more than play ever sounds at once.
TEST(SdlMix, EveryVoiceAtOnceNeitherOverflowsNorClips)
{
    const auto sounds = EverySound();
    ASSERT_GE(sounds.size(), 30u);
    std::vector<int> sum(22050 * 3, 0);
    for (const auto& sound : sounds) {
        ASSERT_FALSE(sound.empty());
        for (int voice = 0; voice < 3; ++voice) AddVoice(sum, sound, voice * 22050 / 60);
    }
    std::vector<int16_t> mixed(sum.size());
    int overflowed = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
        overflowed += sum[i] > 32767 || sum[i] < -32768;
        mixed[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
    EXPECT_EQ(overflowed, 0);
    double level = 0;
    for (size_t at = 0; at < mixed.size(); at += 1024)
        LimitMixedSound(&mixed[at], static_cast<int>(std::min<size_t>(1024, mixed.size() - at)), level);
    EXPECT_LT(Peak(mixed), 32000);
    // The mix is loud, not squashed to nothing.
    EXPECT_GT(Peak(mixed), 20000);
}

// A lone sound under the limiter's knee comes out as it was written.
TEST(SdlMix, QuietMixPassesUnchanged)
{
    const std::vector<int16_t> coin = LoadSamples(std::string(GAME_DIR) + "/sound/coin.wav");
    ASSERT_FALSE(coin.empty());
    std::vector<int16_t> quiet(coin.size());
    for (size_t i = 0; i < coin.size(); ++i) quiet[i] = static_cast<int16_t>(coin[i] / 2);
    std::vector<int> sum(quiet.size(), 0);
    AddVoice(sum, quiet, 0);
    std::vector<int16_t> mixed(sum.begin(), sum.end());
    double level = 0;
    LimitMixedSound(mixed.data(), static_cast<int>(mixed.size()), level);
    ASSERT_LT(Peak(quiet), 0.6 * 32768);
    int worst = 0;
    for (size_t i = 0; i < quiet.size(); ++i) worst = std::max(worst, std::abs(mixed[i] - quiet[i]));
    EXPECT_LE(worst, MixHeadroom + 1);
}

} // namespace
