#include "assets/sound/write_sounds.h"

#include "assets/sound/effects.h"
#include "assets/sound/music_list.h"
#include "assets/sound/score.h"
#include "assets/sound/sequencer.h"
#include "assets/sound/wav_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Effects stand in front of the music, both peaking well under full scale.
// Each effect sits over or under this level by what the player must hear
// (assets/sound/effects.cpp): the jump, coins and landings, heard all the
// time, sit a few dB under it and what happens to her and to a boss a dB or
// two over, so over a stage the effects sound 0 to 3 LU over the music, the
// tune still carries between them, and the game's limiter seldom has to
// pull the mix down.
constexpr double EffectRmsDb = -16.5, EffectPeakDb = -3.0;
constexpr double MusicRmsDb = -20.0, MusicPeakDb = -5.0;
// The music's peaks are bent down from this far over its RMS, so every piece
// reaches its RMS level under its peak ceiling.
constexpr double MusicCrestKneeDb = 11.0;

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

bool RenderMusic(const std::string& scorePath, std::vector<float>& samples, bool& loops, std::string& error)
{
    std::string text;
    if (!ReadText(scorePath, text)) {
        error = "cannot read";
        return false;
    }
    Score score;
    if (!ParseScore(text, score, error)) return false;
    samples = RenderScore(score);
    RemoveOffset(samples);
    loops = score.loop;
    SoftenPeaks(samples, MusicCrestKneeDb, MusicPeakDb - MusicRmsDb);
    LevelSound(samples, MusicRmsDb, MusicPeakDb);
    // A piece played once fades at its ends; a loop's ends meet each other.
    if (!loops) FadeEnds(samples, 0.004);
    return true;
}

int SoundFileCount() { return EffectCount + static_cast<int>(std::size(MusicPieces)); }

const char* SoundFileName(int index)
{
    return index < EffectCount ? EffectFile(index) : MusicPieces[index - EffectCount].file;
}

int WriteSound(const char* soundDir, int index)
{
    const std::string path = std::string(soundDir) + "/" + SoundFileName(index);
    std::vector<float> samples;
    if (index < EffectCount) {
        samples = RenderEffect(index);
        RemoveOffset(samples);
        LevelSound(samples, EffectRmsDb + EffectLevelDb(index), EffectPeakDb);
        FadeEnds(samples, 0.003);
    } else {
        bool loops = false;
        std::string error;
        const std::string score = std::string(MusicSourceDir) + "/" + MusicPieces[index - EffectCount].score;
        if (!RenderMusic(score, samples, loops, error)) {
            std::fprintf(stderr, "%s: %s\n", score.c_str(), error.c_str());
            return 1;
        }
    }
    if (!WriteWav(path, samples)) {
        std::fprintf(stderr, "koble-pipsa-assets: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int WriteSounds(const char* soundDir)
{
    for (int i = 0; i < SoundFileCount(); ++i)
        if (WriteSound(soundDir, i) != 0) return 1;
    return 0;
}

int WriteVoices(const char* scorePath, const char* prefix)
{
    std::string text, error;
    Score score;
    if (!ReadText(scorePath, text) || !ParseScore(text, score, error)) {
        std::fprintf(stderr, "%s: %s\n", scorePath, error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    // One pass per voice with every other voice silent, then the whole band.
    for (size_t alone = 0; alone <= score.voices.size(); ++alone) {
        Score one = score;
        for (size_t v = 0; v < one.voices.size(); ++v)
            if (alone < one.voices.size() && v != alone) one.voices[v].volume = 0;
        const std::string name = alone < score.voices.size() ? score.voices[alone].name : "all";
        if (!WriteWav(std::string(prefix) + "-" + name + ".wav", RenderScore(one))) {
            std::fprintf(stderr, "koble-pipsa-assets: cannot write %s-%s.wav\n", prefix, name.c_str());
            return 1;
        }
        std::printf("%s\n", name.c_str());
    }
    return 0;
}
