// The game's mixer, the same in the window and in the sim: every sound has
// its voices (the kit's), each a player of the sound's samples from the
// start, once or looped. Every voice plays at 1 / MixHeadroom of its sound's
// level, so the 16-bit sum has room for every voice at once, and a limiter
// brings the sum back up to the files' level without ever letting it clip
// (platform/mix_limiter.h).
//
// A sound started again while its last start has only just begun is heard
// once: the game may ask for one sound several times on one frame (five
// blocks of a row breaking together), and the voices, starting on the same
// sample, would only add up to one sound many decibels louder.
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
#include "platform/mix_limiter.h"

#include <cstdint>
#include <vector>

// The files' and the mix's shape: 22050 samples a second, mono, 16 bits.
constexpr int MixRate = 22050;
constexpr int MixFramesPerSecond = 60;
// The most samples one frame's share can hold.
constexpr int MaxFrameSamples = MixRate / MixFramesPerSecond + 1;
// Each voice plays at 1 / MixHeadroom of its sound's level.
constexpr int MixHeadroom = 16;
// A sound started again less than this long after its last start, while
// that start has played less than half the sound, is heard as that one
// start. Starts up to two frames (33 ms) apart are one thicker, louder crack
// to the ear, not two; three frames (50 ms) apart, blocks breaking one after
// another are heard as a run. A short tick repeated every frame is half
// over by the next frame, and sounds every time.
constexpr int StackWindowSamples = MixRate * 42 / 1000;

struct MixVoice {
    int32_t on;
    int32_t loop;
    int32_t at; // the next sample to play
};

// The player's levels, 0 (silent) to MixFullLevel (as made): the window's
// alone. The sim never changes them, so what it writes is the game as made.
constexpr int MixFullLevel = 10;

struct SoundMix {
    // One sound's samples, empty until its first play (or when let go).
    std::vector<int16_t> samples[MaxSounds];
    MixVoice voices[MaxSounds][MaxVoices];
    // Samples rendered so far: the mix's own clock.
    int64_t clock;
    // Each sound's last start heard, on that clock, and its voice.
    int64_t startedAt[MaxSounds];
    int32_t startedVoice[MaxSounds];
    Limiter limiter;
    int32_t musicLevel = MixFullLevel;
    int32_t soundLevel = MixFullLevel;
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
// stays silent when the sound's samples are not held. A start once of a
// sound whose last start still sounds, under StackWindowSamples ago and not
// yet half played, is heard as that start and changes nothing.
void MixStartVoice(SoundMix& mix, int sound, int voice, bool loop);
void MixStopVoice(SoundMix& mix, int sound, int voice);
// Silences every voice, lets go of every sound's samples and sets the
// limiter back to silence.
void MixRelease(SoundMix& mix);
// The music (the sounds the kit marks as music) and every other sound at
// these levels from the next sample on; out of range is taken as the
// nearest level.
void MixSetLevels(SoundMix& mix, int music, int sound);
// A level's share of a voice's samples, in 256ths: the square of the level's
// tenth, so each step sounds about as much louder as the last.
int32_t MixLevelGain(int level);

// The next count samples of the mix: every voice summed at its volume, then
// limited (and so LimiterDelay samples late). Voices played to their end stop.
void MixRender(SoundMix& mix, int16_t* out, int count);
// How many samples frame N (from 1) lasts: 367 or 368, so that every 60
// frames make exactly one second.
int MixFrameSamples(long frame);

// A WAV file's samples as the mix's shape (any PCM is converted); false when
// it cannot be read.
bool ReadMixSamples(const char* path, std::vector<int16_t>& samples);
