#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Softens a pulse edge that falls inside this sample (the step of a band
// limited wave), so high notes do not whistle with folded harmonics.
double EdgeCorrection(double phase, double step)
{
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseSample(double phase, double step, double duty)
{
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1.0;
    const double naive = phase < duty ? 1.0 : -1.0;
    // Centre the wave so a narrow pulse carries no constant offset.
    const double centred = naive - (2.0 * duty - 1.0);
    return centred + EdgeCorrection(phase, step) - EdgeCorrection(shifted, step);
}

double TriangleSample(double phase)
{
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

// The attack, decay and sustain part of the envelope, as if never let go.
double HeldLevel(const Tone& t, double time)
{
    if (time < t.attack) return time / t.attack;
    if (time < t.attack + t.decay) return 1.0 - (1.0 - t.sustain) * (time - t.attack) / t.decay;
    return t.sustain;
}

double Envelope(const Tone& t, double time)
{
    if (time < t.hold) return HeldLevel(t, time);
    // Released: fall in a straight line from the level held when let go.
    const double left = 1.0 - (time - t.hold) / t.release;
    return left > 0 ? HeldLevel(t, t.hold) * left : 0.0;
}

}  // namespace

double NoteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double ToneLength(const Tone& t)
{
    return t.hold + t.release;
}

void AddTone(float* out, int count, const Tone& t)
{
    const int first = static_cast<int>(std::lround(t.start * SoundRate));
    const int length = static_cast<int>(std::lround(ToneLength(t) * SoundRate));
    const double slideEnd = t.slideEnd > 0 ? t.slideEnd : ToneLength(t);
    const double ratio = std::log(t.toHz / t.fromHz);
    double phase = 0;
    uint32_t lfsr = 0x6B3Du;
    double noiseValue = 1.0;
    for (int i = 0; i < length; ++i) {
        const int at = first + i;
        if (at >= count) break;
        const double time = static_cast<double>(i) / SoundRate;
        const double slid = time < slideEnd ? time / slideEnd : 1.0;
        double hz = t.fromHz * std::exp(ratio * slid);
        if (t.vibratoSemis > 0 && time > t.vibratoDelay) {
            const double depth = std::min(1.0, (time - t.vibratoDelay) / 0.1);
            hz *= std::pow(2.0, depth * t.vibratoSemis * std::sin(6.283185307 * t.vibratoHz * time) / 12.0);
        }
        const double step = hz / SoundRate;
        double value = 0;
        switch (t.wave) {
            case Wave::Pulse12: value = PulseSample(phase, step, 0.125); break;
            case Wave::Pulse25: value = PulseSample(phase, step, 0.25); break;
            case Wave::Pulse50: value = PulseSample(phase, step, 0.5); break;
            case Wave::Triangle: value = TriangleSample(phase); break;
            case Wave::Noise:
            case Wave::MetalNoise: value = noiseValue; break;
        }
        phase += step;
        // The noise generator steps once each time its phase wraps: a 15-bit
        // shift register, tapped short for the metallic kind.
        while (phase >= 1.0) {
            phase -= 1.0;
            const int tap = t.wave == Wave::MetalNoise ? 6 : 1;
            const uint32_t bit = (lfsr ^ (lfsr >> tap)) & 1u;
            lfsr = (lfsr >> 1) | (bit << 14);
            noiseValue = (lfsr & 1u) ? 1.0 : -1.0;
        }
        if (at >= 0) out[at] += static_cast<float>(value * t.volume * Envelope(t, time));
    }
}
