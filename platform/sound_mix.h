// The game's mixer, the same in the window and in the sim: every sound has
// its voices (the kit's), each a player of the sound's samples from the
// start, once or looped. Every voice plays at 1 / MixHeadroom of its sound's
// level, so the 16-bit sum has room for every voice at once, and a limiter
// brings the sum back up to the files' level without ever letting it clip.
//
// The window renders from its sound device's callback; the sim renders one
// frame's share after each frame (MixFrameSamples), so what the sim writes
// is what a player hears.
//
// Samples are read at a sound's first play, not at load: the Load frame stays
// short, and the stage music nobody reaches costs nothing. A long piece is
// let go again once it is silent and another long piece starts, so only the
// music playing is held (a few megabytes, not the twenty of them all).
#pragma once

#include "platform/kit_tables.h"

#include <cstdint>
#include <vector>

// The files' and the mix's shape: 22050 samples a second, mono, 16 bits.
constexpr int MixRate = 22050;
constexpr int MixFramesPerSecond = 60;
// The most samples one frame's share can hold.
constexpr int MaxFrameSamples = MixRate / MixFramesPerSecond + 1;
// Each voice plays at 1 / MixHeadroom of its sound's level.
constexpr int MixHeadroom = 16;

struct MixVoice {
    int32_t on;
    int32_t loop;
    int32_t at; // the next sample to play
};

// The limiter's level follower, carried from one rendered buffer to the
// next, and how many samples it has pulled down by more than 1 dB (a figure
// of how often the mix is too loud for itself).
struct Limiter {
    double level;
    int64_t pulledSamples;
};

struct SoundMix {
    // One sound's samples, empty until its first play (or when let go).
    std::vector<int16_t> samples[MaxSounds];
    MixVoice voices[MaxSounds][MaxVoices];
    Limiter limiter;
};

// A voice starts in three steps, the same in the window and the sim:
//   if (IsLongSound(s)) MixLetGoOfSilentLongSounds(mix, s);
//   MixReadSound(mix, s);
//   MixStartVoice(mix, s, v, loop);
// The window runs the first and last under its device's lock and the read
// outside it: the read touches no voice, and no voice plays a sound whose
// samples are not held.
bool IsLongSound(int sound);
void MixLetGoOfSilentLongSounds(SoundMix& mix, int except);
// Reads the sound's samples unless held; false when the file cannot be read.
bool MixReadSound(SoundMix& mix, int sound);
// The voice starts from the beginning (restarting it), once or looped; it
// stays silent when the sound's samples are not held.
void MixStartVoice(SoundMix& mix, int sound, int voice, bool loop);
void MixStopVoice(SoundMix& mix, int sound, int voice);
// Silences every voice and lets go of every sound's samples.
void MixRelease(SoundMix& mix);

// The next count samples of the mix: every voice summed at its volume, then
// limited. Voices played to their end stop.
void MixRender(SoundMix& mix, int16_t* out, int count);
// How many samples frame N (from 1) lasts: 367 or 368, so that every 60
// frames make exactly one second.
int MixFrameSamples(long frame);

// Raises the quiet sum back by MixHeadroom, squeezing peaks softly under full
// scale.
void LimitMixedSound(int16_t* samples, int count, Limiter& limiter);

// A WAV file's samples as the mix's shape (any PCM is converted); false when
// it cannot be read.
bool ReadMixSamples(const char* path, std::vector<int16_t>& samples);
