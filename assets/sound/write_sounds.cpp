#include "assets/sound/write_sounds.h"

#include "assets/sound/effects.h"
#include "assets/sound/music_list.h"
#include "assets/sound/score.h"
#include "assets/sound/sequencer.h"
#include "assets/sound/wav_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Effects stand in front of the music: louder, and peaking just under full scale.
constexpr double EffectRmsDb = -14.0, EffectPeakDb = -1.5;
constexpr double MusicRmsDb = -20.0, MusicPeakDb = -4.0;

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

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
    LevelSound(samples, MusicRmsDb, MusicPeakDb);
    // A piece played once fades at its ends; a loop's ends meet each other.
    if (!loops) FadeEnds(samples, 0.004);
    return true;
}

int WriteSounds(const char* soundDir)
{
    const std::string dir = soundDir;
    for (int i = 0; i < EffectCount; ++i) {
        std::vector<float> samples = RenderEffect(i);
        RemoveOffset(samples);
        LevelSound(samples, EffectRmsDb, EffectPeakDb);
        FadeEnds(samples, 0.003);
        if (!WriteWav(dir + "/" + EffectFile(i), samples)) {
            std::fprintf(stderr, "koble-pipsa-assets: cannot write %s/%s\n", soundDir, EffectFile(i));
            return 1;
        }
    }
    for (const MusicPiece& piece : MusicPieces) {
        std::vector<float> samples;
        bool loops = false;
        std::string error;
        const std::string score = std::string(MusicSourceDir) + "/" + piece.score;
        if (!RenderMusic(score, samples, loops, error)) {
            std::fprintf(stderr, "%s: %s\n", score.c_str(), error.c_str());
            return 1;
        }
        if (!WriteWav(dir + "/" + piece.file, samples)) {
            std::fprintf(stderr, "koble-pipsa-assets: cannot write %s/%s\n", soundDir, piece.file);
            return 1;
        }
    }
    return 0;
}
