// Sound through SDL_mixer: every sound has its three voices on three mixer
// channels of its own, so a play restarts exactly the voice it takes. The
// channels play quietly enough that even every voice at once cannot overflow
// the mix, and a limiter brings the mixed sound back up to the files' level
// without ever letting it clip.
// Samples are read at a sound's first play, not at load: the Load frame stays
// short, and the stage music nobody reaches costs nothing. A long piece is
// let go again once it is silent and another long piece starts, so only the
// music playing is held (a few megabytes, not the twenty of them all).
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
bool AudioOpen;
Mix_Chunk* Chunks[MaxSounds];

int Channel(int sound, int voice) { return (sound - 1) * MaxVoices + voice; }

// The limiter's level follower, carried from one mixed buffer to the next.
double LimiterLevel;

void LimitPostMix(void*, Uint8* stream, int bytes)
{
    LimitMixedSound(reinterpret_cast<int16_t*>(stream), bytes / 2, LimiterLevel);
}

// Ten seconds and more: music and the longer jingles.
bool IsLong(int sound) { return Sounds[sound - 1].lengthFrames > 600; }

bool Silent(int sound)
{
    for (int v = 0; v < MaxVoices; v++)
        if (Mix_Playing(Channel(sound, v))) return false;
    return true;
}

void LetGoOfSilentLongSounds(int except)
{
    for (int sound = 1; sound <= SoundCount; sound++) {
        Mix_Chunk*& chunk = Chunks[sound - 1];
        if (sound == except || !chunk || !IsLong(sound) || !Silent(sound)) continue;
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}

Mix_Chunk* Chunk(int sound)
{
    Mix_Chunk*& chunk = Chunks[sound - 1];
    if (!chunk) chunk = Mix_LoadWAV(Sounds[sound - 1].path);
    return chunk;
}
} // namespace

void LimitMixedSound(int16_t* samples, int count, double& level)
{
    // Below the knee the sound passes untouched; above it the gain falls at
    // once and recovers over about a tenth of a second, so peaks are squeezed
    // under the ceiling instead of being cut flat.
    const double knee = 0.6, ceiling = 0.93;
    const double recover = std::exp(-1.0 / (0.1 * 22050));
    for (int i = 0; i < count; ++i) {
        const double x = samples[i] / 32768.0 * MixHeadroom;
        level = std::max(std::fabs(x), level * recover);
        double gain = 1.0;
        if (level > knee) gain = (knee + (ceiling - knee) * std::tanh((level - knee) / (ceiling - knee))) / level;
        samples[i] = static_cast<int16_t>(std::lround(x * gain * 32767.0));
    }
}

// The files are 22050 Hz mono; a device of the same shape keeps every
// converted sound small in memory.
void OpenAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: no sound (%s)\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: no sound (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(MaxSounds * MaxVoices);
    Mix_Volume(-1, MIX_MAX_VOLUME / MixHeadroom);
    LimiterLevel = 0;
    Mix_SetPostMix(LimitPostMix, nullptr);
    AudioOpen = true;
}

void CloseAudio()
{
    if (!AudioOpen) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (Mix_Chunk*& chunk : Chunks) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioOpen = false;
}

void PauseAudio(bool paused)
{
    if (!AudioOpen) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

// Without a sound device every sound handle is invalid and the game plays on
// in silence. The kit's tables have read the file's header already.
int BackendLoadSound(int, const char*) { return AudioOpen ? 0 : -1; }

void BackendStartVoice(int sound, int voice, int loop)
{
    if (IsLong(sound)) LetGoOfSilentLongSounds(sound);
    if (Mix_Chunk* chunk = Chunk(sound)) Mix_PlayChannel(Channel(sound, voice), chunk, loop ? -1 : 0);
}

void BackendStopVoice(int sound, int voice)
{
    if (Chunks[sound - 1]) Mix_HaltChannel(Channel(sound, voice));
}
