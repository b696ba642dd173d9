// Sound through the machine's sound device: the game's mixer fills every
// buffer the device asks for, at the files' shape (SDL converts to the
// device's own), so the window hears exactly what the sim writes.
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sound_mix.h"

#include <SDL.h>

#include <cstdio>

namespace {
SDL_AudioDeviceID Device;
SoundMix Mix;

void FillBuffer(void*, Uint8* stream, int bytes) { MixRender(Mix, reinterpret_cast<int16_t*>(stream), bytes / 2); }
} // namespace

void OpenAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: no sound (%s)\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = MixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = FillBuffer;
    MixRelease(Mix);
    Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (Device == 0) {
        std::fprintf(stderr, "KOBLE PIPSA: no sound (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(Device, 0);
}

void KitSetVolumes(int music, int sound)
{
    if (Device != 0) SDL_LockAudioDevice(Device);
    MixSetLevels(Mix, music, sound);
    if (Device != 0) SDL_UnlockAudioDevice(Device);
}

void CloseAudio()
{
    if (Device == 0) return;
    SDL_CloseAudioDevice(Device);
    Device = 0;
    MixRelease(Mix);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PauseAudio(bool paused)
{
    if (Device != 0) SDL_PauseAudioDevice(Device, paused ? 1 : 0);
}

// Without a sound device every sound handle is invalid and the game plays on
// in silence. The kit's tables have read the file's header already.
int BackendLoadSound(int, const char*) { return Device != 0 ? 0 : -1; }

void BackendStartVoice(int sound, int voice, int loop)
{
    SDL_LockAudioDevice(Device);
    if (IsLongSound(sound)) MixLetGoOfSilentLongSounds(Mix, sound);
    SDL_UnlockAudioDevice(Device);
    MixReadSound(Mix, sound);
    SDL_LockAudioDevice(Device);
    MixStartVoice(Mix, sound, voice, loop != 0);
    SDL_UnlockAudioDevice(Device);
}

void BackendStopVoice(int sound, int voice)
{
    SDL_LockAudioDevice(Device);
    MixStopVoice(Mix, sound, voice);
    SDL_UnlockAudioDevice(Device);
}
