// The WAV files the game loads: every one present under its exact name,
// playable, clip-free, click-free at its ends, and the stage music looping
// without a seam.
#include "app/load_assets.h"
#include "assets/sound/wav_file.h"
#include "stage/stage_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

// Every sound path the loaders ask for, from their own list.
std::vector<const char*> CataloguePaths()
{
    std::vector<const char*> paths;
    for (const SoundFile& f : SoundFiles) paths.push_back(f.path);
    return paths;
}

// The stage music that plays looped: every stage's piece but the closing
// room's, which plays once; each piece once.
std::vector<const char*> LoopedPieces()
{
    std::vector<const char*> paths;
    for (int row = 0; row < StageCount - 1; row++)
        for (const SoundFile& f : SoundFiles)
            if (f.handle == &StageMusicSounds[StageMusicPiece[row]] &&
                std::find(paths.begin(), paths.end(), f.path) == paths.end())
                paths.push_back(f.path);
    return paths;
}

std::vector<float> Load(const std::string& path)
{
    std::vector<float> samples;
    int rate = 0;
    EXPECT_TRUE(ReadWav(std::string(GAME_DIR) + "/" + path, samples, rate)) << path << " is not a 16-bit mono PCM WAV";
    EXPECT_EQ(rate, 22050) << path;
    return samples;
}

double Rms(const std::vector<float>& s, size_t from, size_t count)
{
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i % s.size()]) * s[i % s.size()];
    return std::sqrt(sum / count);
}

// Spectrum of 4096 samples from at under a Hann window: round the loop when
// wrap, else past the end as silence.
std::vector<std::complex<double>> Spectrum(const std::vector<float>& s, size_t at, bool wrap)
{
    const size_t n = 4096;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        const float v = wrap ? s[(at + i) % s.size()] : at + i < s.size() ? s[at + i] : 0.0f;
        a[i] = v * (0.5 - 0.5 * std::cos(6.283185307179586 * i / n));
    }
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -6.283185307179586 / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v, a[i + k + len / 2] = u - v;
            }
        }
    }
    return a;
}

// Magnitude spectrum of 4096 samples from at (wrapping round the loop),
// summed into 64 bands. The window is long beside the 512-sample step between
// frames, so a repeat that falls between two frames still matches.
std::vector<double> Bands(const std::vector<float>& s, size_t at)
{
    const std::vector<std::complex<double>> a = Spectrum(s, at, true);
    std::vector<double> bands(64, 0.0);
    for (size_t k = 0; k < a.size() / 2; ++k) bands[k / 32] += std::abs(a[k]);
    return bands;
}

// A whole sound's power at each of 2048 frequencies, 22050 / 4096 Hz apart.
std::vector<double> PowerSpectrum(const std::vector<float>& s)
{
    std::vector<double> power(2048, 0.0);
    for (size_t at = 0; at < s.size(); at += 1024) {
        const std::vector<std::complex<double>> a = Spectrum(s, at, false);
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(a[k]);
    }
    return power;
}

// The longest stretch, in seconds, over which the loop sounds the same as
// itself some lag later (a lag of at least a second, round the loop): the
// spectra of the two moments differ by under a fifth of their size.
double LongestLiteralRepeat(const std::vector<float>& s)
{
    const size_t hop = 512;
    const size_t frames = s.size() / hop;
    std::vector<std::vector<double>> spectra;
    std::vector<double> size;
    for (size_t f = 0; f < frames; ++f) {
        spectra.push_back(Bands(s, f * hop));
        double sum = 0;
        for (double b : spectra.back()) sum += b * b;
        size.push_back(std::sqrt(sum));
    }
    const size_t second = 22050 / hop;
    size_t longest = 0;
    std::vector<bool> alike(frames);
    for (size_t lag = second; lag + second < frames; ++lag) {
        for (size_t a = 0; a < frames; ++a) {
            const size_t b = (a + lag) % frames;
            double diff = 0;
            for (size_t k = 0; k < 64; ++k) diff += (spectra[a][k] - spectra[b][k]) * (spectra[a][k] - spectra[b][k]);
            alike[a] = std::sqrt(diff) < 0.2 * (size[a] + size[b]);
        }
        // Twice round, so a run across the loop's seam counts whole.
        size_t run = 0;
        for (size_t f = 0; f < 2 * frames; ++f) {
            run = alike[f % frames] ? run + 1 : 0;
            longest = std::max(longest, std::min(run, frames));
        }
    }
    return static_cast<double>(longest * hop) / 22050;
}

} // namespace

TEST(SoundFiles, EveryCataloguePathIsAPlayableCleanWav)
{
    const float ceiling = static_cast<float>(std::pow(10.0, -1.0 / 20.0));
    double totalSeconds = 0;
    for (const char* path : CataloguePaths()) {
        const std::vector<float> s = Load(path);
        ASSERT_GT(s.size(), 100u) << path;
        totalSeconds += s.size() / 22050.0;
        float peak = 0;
        double sum = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v)), sum += v;
        EXPECT_LE(peak, ceiling) << path << " peaks above -1 dBFS";
        // An offset thumps as the sound starts over others and eats the mix's headroom.
        EXPECT_LT(std::fabs(sum / s.size()), 0.002) << path << " carries a constant offset";
        EXPECT_GT(peak, 0.05f) << path << " is nearly silent";
        // A sample this far from zero at either end clicks when the sound starts or is cut.
        EXPECT_LT(std::fabs(s.front()), 0.01f) << path;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << path;
    }
    // The mixer holds every sound in memory at the device's format.
    EXPECT_LT(totalSeconds, 600.0);
}

TEST(SoundFiles, StageMusicLastsHalfAMinuteAndLoopsWithoutASeam)
{
    for (const char* path : LoopedPieces()) {
        const std::vector<float> s = Load(path);
        const size_t n = s.size();
        ASSERT_GE(n, 30u * 22050u) << path << " is shorter than 30 seconds";
        // Sample steps and bends: the seam (end to start) against the largest inside.
        double step = 0, bend = 0;
        for (size_t i = 2; i < n; ++i) {
            step = std::max(step, std::fabs(static_cast<double>(s[i]) - s[i - 1]));
            bend = std::max(bend, std::fabs(static_cast<double>(s[i]) - 2.0 * s[i - 1] + s[i - 2]));
        }
        EXPECT_LE(std::fabs(static_cast<double>(s[0]) - s[n - 1]), step) << path;
        EXPECT_LE(std::fabs(static_cast<double>(s[0]) - 2.0 * s[n - 1] + s[n - 2]), bend) << path;
        EXPECT_LE(std::fabs(static_cast<double>(s[1]) - 2.0 * s[0] + s[n - 1]), bend) << path;
        // Level in 5 ms windows, the file played round: the change between a window
        // and the next at every sample, across the seam against inside.
        const size_t w = 110;
        std::vector<double> energy(n + 2 * w + 1, 0.0);
        for (size_t i = 0; i < n + 2 * w; ++i) energy[i + 1] = energy[i] + static_cast<double>(s[i % n]) * s[i % n];
        auto level = [&](size_t from) { return std::sqrt((energy[from + w] - energy[from]) / w); };
        double inside = 0, seam = 0;
        for (size_t i = w; i < n + w; ++i) {
            const double change = std::fabs(level(i) - level(i - w));
            if (i > n - w) seam = std::max(seam, change);
            else inside = std::max(inside, change);
        }
        EXPECT_LE(seam, inside) << path;
    }
}

// A stage lasts a minute or more: its piece must not come round to the same
// music within that, so each loop runs 45 seconds without playing any
// stretch of more than 8 seconds over again.
TEST(SoundFiles, StageMusicRunsLongWithoutRepeatingItself)
{
    // The check itself: 12 seconds of a piece played twice, the second time
    // a few samples off the frame grid, is found as one repeat.
    const std::vector<float> first = Load(LoopedPieces()[0]);
    ASSERT_GE(first.size(), 12u * 22050u);
    std::vector<float> twice(first.begin(), first.begin() + 12 * 22050);
    twice.insert(twice.end(), 301, 0.0f);
    twice.insert(twice.end(), first.begin(), first.begin() + 12 * 22050);
    EXPECT_GE(LongestLiteralRepeat(twice), 11.0);
    for (const char* path : LoopedPieces()) {
        const std::vector<float> s = Load(path);
        EXPECT_GE(s.size(), 45u * 22050u) << path;
        EXPECT_LE(LongestLiteralRepeat(s), 8.0) << path;
    }
}

TEST(SoundFiles, EffectsStandInFrontOfTheMusic)
{
    double effectRms = 0, musicRms = 0, quietest = 1, loudest = 0;
    const char* const effects[] = {"Sound/jump.wav", "sound/coin.wav", "sound/item.wav", "sound/powerup.wav"};
    for (const char* path : effects) {
        const std::vector<float> s = Load(path);
        effectRms += Rms(s, 0, s.size()) / 4;
    }
    for (const char* path : LoopedPieces()) {
        const std::vector<float> s = Load(path);
        const double rms = Rms(s, 0, s.size());
        musicRms += rms / 9;
        quietest = std::min(quietest, rms), loudest = std::max(loudest, rms);
    }
    // In front, but not so far that effects sounding many at a time bury the tune.
    EXPECT_GT(20 * std::log10(effectRms / musicRms), 0.0);
    EXPECT_LT(20 * std::log10(effectRms / musicRms), 3.0);
    EXPECT_LT(20 * std::log10(loudest / quietest), 3.0) << "stage pieces differ in loudness";
}

// The landing sound plays at every landing, every stone's and every boss
// stomp, about 86 times a minute: it must tell a landing without covering
// the music. Short, above the bass line, under the other effects, and not to
// be taken for the boss's explosion.
TEST(SoundFiles, LandingSoundIsShortHighAndQuiet)
{
    const std::vector<float> landing = Load("sound/quake.wav");
    EXPECT_LE(landing.size() / 22050.0, 0.25);

    const std::vector<double> power = PowerSpectrum(landing);
    const size_t bin150Hz = static_cast<size_t>(150.0 * 4096 / 22050);
    double low = 0, all = 0;
    for (size_t k = 0; k < power.size(); ++k) all += power[k], low += k < bin150Hz ? power[k] : 0;
    EXPECT_LT(low / all, 0.3) << "the landing sound's energy sits on the bass line";

    double effects = 0;
    const char* const others[] = {"Sound/jump.wav", "sound/coin.wav", "sound/item.wav", "sound/powerup.wav"};
    for (const char* path : others) {
        const std::vector<float> s = Load(path);
        effects += Rms(s, 0, s.size()) / std::size(others);
    }
    EXPECT_GE(20 * std::log10(effects / Rms(landing, 0, landing.size())), 4.0);

    // Average spectra compared as vectors: 1 is the same sound colour.
    const std::vector<double> boss = PowerSpectrum(Load("sound/bossBOM.wav"));
    double dot = 0, a = 0, b = 0;
    for (size_t k = 0; k < power.size(); ++k) {
        const double x = std::sqrt(power[k]), y = std::sqrt(boss[k]);
        dot += x * y, a += x * x, b += y * y;
    }
    EXPECT_LT(dot / std::sqrt(a * b), 0.8) << "the landing sound is taken for the boss's explosion";
}

// What the player must hear (a boss hit, her hurt, an extra life, a stage
// cleared) stands at least 3 dB over the sounds heard all the time (her
// jump, a coin, a landing), and the jump, the most frequent of all, sits in
// her middle range: its sound's centre of brightness under 1 kHz, under the
// coin's.
TEST(SoundFiles, WhatThePlayerMustHearStandsOverTheRoutineSounds)
{
    const char* const routine[] = {"Sound/jump.wav", "sound/coin.wav", "sound/quake.wav"};
    const char* const mustHear[] = {"sound/BossDamage.wav", "sound/miss.wav", "sound/powerdown.wav", "sound/LIFEup.wav",
                                    "sound/clear.wav"};
    double loudestRoutine = 0;
    for (const char* path : routine) {
        const std::vector<float> s = Load(path);
        loudestRoutine = std::max(loudestRoutine, Rms(s, 0, s.size()));
    }
    for (const char* path : mustHear) {
        const std::vector<float> s = Load(path);
        EXPECT_GE(20 * std::log10(Rms(s, 0, s.size()) / loudestRoutine), 3.0) << path;
    }

    auto centre = [](const char* path) {
        const std::vector<double> power = PowerSpectrum(Load(path));
        double all = 0, weighted = 0;
        for (size_t k = 1; k < power.size(); ++k) all += power[k], weighted += power[k] * k * 22050.0 / 4096;
        return weighted / all;
    };
    EXPECT_LT(centre("Sound/jump.wav"), 1000.0);
    EXPECT_LT(centre("Sound/jump.wav"), centre("sound/coin.wav"));
}

// Sounds the game replays on a clock must be over before their next turn.
TEST(SoundFiles, TimedSoundsFitTheirMoments)
{
    struct Limit {
        const char* path;
        double seconds;
    };
    const Limit limits[] = {
        {"sound/bossHP.wav", 3 / 60.0},                     // every frame, over three voices
        {"Sound/missJingle.wav", 240 / 60.0},               // the stage restarts 240 frames later
        {"sound/clearJingle.wav", 360 / 60.0},              // the next stage comes 360 frames later
        {"sound/ME026-110124-clear06-wav.wav", 480 / 60.0}, // the next world, 480 frames later
        {"Sound/GameOverJingle.wav", 399 / 60.0},           // the top score is written and a press is taken
    };
    for (const Limit& l : limits) EXPECT_LE(Load(l.path).size() / 22050.0, l.seconds) << l.path;
}
