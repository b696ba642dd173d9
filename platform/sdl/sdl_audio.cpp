// Sound through SDL_mixer: every sound has its three voices on three mixer
// channels of its own, so a play restarts exactly the voice it takes.
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace {
bool AudioOpen;
Mix_Chunk* Chunks[MaxSounds];

int Channel(int sound, int voice) { return (sound - 1) * MaxVoices + voice; }
} // namespace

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
    AudioOpen = true;
}

void CloseAudio()
{
    if (!AudioOpen) return;
    Mix_HaltChannel(-1);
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
// in silence.
int BackendLoadSound(int sound, const char* path)
{
    if (!AudioOpen) return -1;
    Chunks[sound - 1] = Mix_LoadWAV(path);
    return Chunks[sound - 1] ? 0 : -1;
}

void BackendStartVoice(int sound, int voice, int loop)
{
    if (Chunks[sound - 1]) Mix_PlayChannel(Channel(sound, voice), Chunks[sound - 1], loop ? -1 : 0);
}

void BackendStopVoice(int sound, int voice)
{
    if (Chunks[sound - 1]) Mix_HaltChannel(Channel(sound, voice));
}
