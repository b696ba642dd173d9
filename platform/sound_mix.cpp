#include "platform/sound_mix.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

// Adds up to count samples of the voice to sum; a voice played to its end
// starts over when looped, else stops.
void AddVoice(MixVoice& voice, const std::vector<int16_t>& samples, int32_t* sum, int count)
{
    const int32_t length = static_cast<int32_t>(samples.size());
    int done = 0;
    while (voice.on && done < count) {
        const int n = std::min(count - done, static_cast<int>(length - voice.at));
        for (int i = 0; i < n; ++i) sum[done + i] += samples[voice.at + i] / MixHeadroom;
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
    for (int sound = 1; sound <= MaxSounds; ++sound)
        for (MixVoice& voice : mix.voices[sound - 1])
            if (voice.on) AddVoice(voice, mix.samples[sound - 1], sum, count);
    for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    LimitMixedSound(out, count, mix.limiter);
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
    mix.voices[sound - 1][voice] = {1, loop, 0};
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
    }
    mix.limiter = {0, 0};
}

void MixRender(SoundMix& mix, int16_t* out, int count)
{
    for (int at = 0; at < count; at += SliceSamples) RenderSlice(mix, out + at, std::min(SliceSamples, count - at));
}

int MixFrameSamples(long frame)
{
    const auto end = [](long f) { return static_cast<long>(f * static_cast<long long>(MixRate) / MixFramesPerSecond); };
    return static_cast<int>(end(frame) - end(frame - 1));
}

void LimitMixedSound(int16_t* samples, int count, Limiter& limiter)
{
    // Below the knee the sound passes untouched; above it the gain falls at
    // once and recovers over about a tenth of a second, so peaks are squeezed
    // under the ceiling instead of being cut flat.
    const double knee = 0.6, ceiling = 0.93;
    const double recover = std::exp(-1.0 / (0.1 * MixRate));
    const double oneDecibelDown = std::pow(10.0, -1.0 / 20);
    double& level = limiter.level;
    for (int i = 0; i < count; ++i) {
        const double x = samples[i] / 32768.0 * MixHeadroom;
        level = std::max(std::fabs(x), level * recover);
        double gain = 1.0;
        if (level > knee) gain = (knee + (ceiling - knee) * std::tanh((level - knee) / (ceiling - knee))) / level;
        limiter.pulledSamples += gain < oneDecibelDown;
        samples[i] = static_cast<int16_t>(std::lround(x * gain * 32767.0));
    }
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
        std::vector<Uint8> buffer(static_cast<size_t>(bytes) * std::max(1, convert.len_mult));
        std::copy(data, data + bytes, buffer.begin());
        convert.buf = buffer.data();
        convert.len = static_cast<int>(bytes);
        read = !needed || SDL_ConvertAudio(&convert) == 0;
        const size_t count = read ? static_cast<size_t>(needed ? convert.len_cvt : convert.len) / 2 : 0;
        samples.resize(count);
        std::copy_n(buffer.data(), count * 2, reinterpret_cast<Uint8*>(samples.data()));
    }
    SDL_FreeWAV(data);
    return read && !samples.empty();
}
