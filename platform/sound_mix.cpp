/*
 * Sums the voices that are on into 16-bit samples. Starting and stopping only change the mix's
 * records; MixRender works through them in slices, adds each voice at its gain, clamps the sum and
 * passes it through the limiter kept in the mix. Rendering also drives the clock by which
 * MixStartVoice judges a repeated start. Sounds count from 1, the arrays from 0.
 */
#include "platform/sound_mix.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Ten seconds and more: music and the longer jingles.
constexpr int LongSoundFrames = 600;

// Rendered in slices of this many samples, summed in 32 bits.
constexpr int SliceSamples = 256;

bool Silent(const SoundMix& mix, int sound)
{
    for (const MixVoice& v : mix.voices[sound - 1])
        if (v.on) return false;
    return true;
}

// A voice's samples at full gain are its own: at the levels as made, the mix
// is the sim's to the sample.
constexpr int32_t FullGain = 256;

// Adds up to count samples of the voice to sum, at gain 256ths; a voice
// played to its end starts over when looped, else stops.
void AddVoice(MixVoice& voice, const std::vector<int16_t>& samples, int32_t gain, int32_t* sum, int count)
{
    // The length must be above zero: a looped voice with no samples would add nothing and never
    // leave the loop. MixStartVoice refuses such a start.
    const int32_t length = static_cast<int32_t>(samples.size());
    int done = 0;
    while (voice.on && done < count) {
        // With 100 samples, at 90 and a count of 256, a looped voice adds 10, 100, 100 and 46, and
        // is left at 46.
        const int n = std::min(count - done, static_cast<int>(length - voice.at));
        for (int i = 0; i < n; ++i) sum[done + i] += samples[voice.at + i] * gain / FullGain / MixHeadroom;
        done += n;
        voice.at += n;
        if (voice.at < length) continue;
        voice.at = 0;
        if (!voice.loop) voice.on = 0;
    }
}

void RenderSlice(SoundMix& mix, int16_t* out, int count)
{
    int32_t sum[SliceSamples] = {};
    const int32_t musicGain = MixLevelGain(mix.musicLevel);
    const int32_t soundGain = MixLevelGain(mix.soundLevel);
    for (int sound = 1; sound <= MaxSounds; ++sound) {
        const SoundEntry* s = FindSound(sound);
        const int32_t gain = s && s->music ? musicGain : soundGain;
        for (MixVoice& voice : mix.voices[sound - 1])
            if (voice.on) AddVoice(voice, mix.samples[sound - 1], gain, sum, count);
    }
    // At full gain a voice adds at most 32768 / 16 = 2048 either way, so sixteen fit in 16 bits;
    // the clamp is for more at once.
    for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    LimitMixedSound(out, count, mix.limiter);
}

// Whether a start of the sound now would only stack on its last one: that
// start still plays once, began under StackWindowSamples ago and has played
// less than half the sound.
bool Stacks(const SoundMix& mix, int index)
{
    const MixVoice& last = mix.voices[index][mix.startedVoice[index]];
    const int64_t length = static_cast<int64_t>(mix.samples[index].size());
    // The window is 926 samples. A 1000-sample sound started again after 367 stacks, as 734 is
    // under 1000; after 735 it does not, as 1470 is over.
    return last.on && !last.loop && mix.clock - mix.startedAt[index] < StackWindowSamples && 2 * last.at < length;
}

} // namespace

bool IsLongSound(int sound)
{
    const SoundEntry* s = FindSound(sound);
    return s && s->lengthFrames > LongSoundFrames;
}

void MixLetGoOfSilentLongSounds(SoundMix& mix, int except)
{
    for (int sound = 1; sound <= MaxSounds; ++sound) {
        if (sound == except || !IsLongSound(sound) || !Silent(mix, sound)) continue;
        mix.samples[sound - 1] = std::vector<int16_t>();
    }
}

bool MixReadSound(SoundMix& mix, int sound)
{
    const SoundEntry* s = FindSound(sound);
    if (!s) return false;
    std::vector<int16_t>& samples = mix.samples[sound - 1];
    return !samples.empty() || ReadMixSamples(s->path, samples);
}

void MixStartVoice(SoundMix& mix, int sound, int voice, bool loop)
{
    if (!FindSound(sound) || voice < 0 || voice >= MaxVoices || mix.samples[sound - 1].empty()) return;
    const int index = sound - 1;
    if (!loop && Stacks(mix, index)) return;
    // A stacked start has returned by now, so the window runs from the start heard: a long sound
    // asked for at 0, 500 and 1000 starts at 0 and 1000.
    mix.voices[index][voice] = {1, loop, 0};
    mix.startedAt[index] = mix.clock;
    mix.startedVoice[index] = voice;
}

void MixStopVoice(SoundMix& mix, int sound, int voice)
{
    if (sound < 1 || sound > MaxSounds || voice < 0 || voice >= MaxVoices) return;
    mix.voices[sound - 1][voice].on = 0;
}

void MixRelease(SoundMix& mix)
{
    for (int sound = 0; sound < MaxSounds; ++sound) {
        mix.samples[sound] = std::vector<int16_t>();
        for (MixVoice& v : mix.voices[sound]) v = {0, 0, 0};
        mix.startedVoice[sound] = 0;
    }
    mix.limiter = Limiter{};
}

void MixSetLevels(SoundMix& mix, int music, int sound)
{
    mix.musicLevel = std::clamp(music, 0, MixFullLevel);
    mix.soundLevel = std::clamp(sound, 0, MixFullLevel);
}

int32_t MixLevelGain(int level)
{
    const int32_t l = std::clamp(level, 0, MixFullLevel);
    // Adding half the divisor rounds to nearest: level 5 gives 6450 / 100 = 64, a quarter of full
    // gain; level 1 gives 306 / 100 = 3.
    return (FullGain * l * l + MixFullLevel * MixFullLevel / 2) / (MixFullLevel * MixFullLevel);
}

void MixRender(SoundMix& mix, int16_t* out, int count)
{
    for (int at = 0; at < count; at += SliceSamples) RenderSlice(mix, out + at, std::min(SliceSamples, count - at));
    mix.clock += count;
}

int MixFrameSamples(long frame)
{
    // Ends fall every 367.5 samples, rounded down: frame 1 gets 367, frame 2 gets 735 - 367 = 368.
    // The product is 64-bit because 32 bits would overflow after some 27 minutes.
    const auto end = [](long f) { return static_cast<long>(f * static_cast<long long>(MixRate) / MixFramesPerSecond); };
    return static_cast<int>(end(frame) - end(frame - 1));
}

bool ReadMixSamples(const char* path, std::vector<int16_t>& samples)
{
    SDL_AudioSpec shape;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path, &shape, &data, &bytes)) return false;
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, shape.format, shape.channels, shape.freq, AUDIO_S16SYS, 1, MixRate);
    bool read = needed >= 0;
    if (read) {
        // SDL converts in place, so the buffer needs len_mult times the file's bytes to hold the
        // largest step.
        std::vector<Uint8> buffer(static_cast<size_t>(bytes) * std::max(1, convert.len_mult));
        std::copy(data, data + bytes, buffer.begin());
        convert.buf = buffer.data();
        convert.len = static_cast<int>(bytes);
        // Zero needed means the file is already in the mix's shape, so nothing is converted and
        // len counts, not len_cvt.
        read = !needed || SDL_ConvertAudio(&convert) == 0;
        const size_t count = read ? static_cast<size_t>(needed ? convert.len_cvt : convert.len) / 2 : 0;
        samples.resize(count);
        std::copy_n(buffer.data(), count * 2, reinterpret_cast<Uint8*>(samples.data()));
    }
    SDL_FreeWAV(data);
    return read && !samples.empty();
}
