#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

// The pitched waves are played from one-cycle tables summed from their
// harmonics, only those under HarmonicCeiling: no harmonic passes half the
// sample rate, so none folds back as a whistle under the notes.
constexpr double HarmonicCeiling = 10000.0;
constexpr int TableSize = 4096;
constexpr int MostHarmonics = 512;

// One cycle of a cosine, TableSize steps long.
const std::vector<double>& CosineTable()
{
    static std::vector<double> table;
    if (table.empty()) {
        table.resize(TableSize);
        for (int i = 0; i < TableSize; ++i) table[i] = std::cos(6.283185307179586 * i / TableSize);
    }
    return table;
}

// One cycle of wave with its first harmonics harmonics, built once when
// first asked for. A pulse is centred so a narrow one has no offset.
const std::vector<float>& WaveTable(Wave wave, int harmonics)
{
    static std::map<std::pair<int, int>, std::vector<float>> tables;
    std::vector<float>& table = tables[{static_cast<int>(wave), harmonics}];
    if (!table.empty()) return table;
    table.assign(TableSize, 0.0f);
    const double duty = wave == Wave::Pulse12 ? 0.125 : wave == Wave::Pulse25 ? 0.25 : 0.5;
    const int shift = static_cast<int>(duty * TableSize / 2);
    std::vector<double> sum(TableSize, 0.0);
    const double* cosine = CosineTable().data();
    constexpr int Wrap = TableSize - 1;
    for (int k = 1; k <= harmonics; ++k) {
        if (wave == Wave::Triangle) {
            if (k % 2 == 0) continue;
            const double a = -8.0 / (9.869604401089358 * k * k);
            for (int i = 0; i < TableSize; ++i) sum[i] += a * cosine[(k * i) & Wrap];
        } else {
            const double a = 4.0 / (3.141592653589793 * k) * std::sin(3.141592653589793 * k * duty);
            for (int i = 0; i < TableSize; ++i) sum[i] += a * cosine[(k * (i - shift)) & Wrap];
        }
    }
    for (int i = 0; i < TableSize; ++i) table[i] = static_cast<float>(sum[i]);
    return table;
}

// The table a tone last played from: a note's pitch changes only in slides
// and vibrato, so most samples find it here without a search.
struct LastTable {
    int harmonics = 0;
    const std::vector<float>* table = nullptr;
};

double TableSample(Wave wave, double phase, double hz, LastTable& last)
{
    const int harmonics = std::clamp(static_cast<int>(HarmonicCeiling / hz), 1, MostHarmonics);
    if (harmonics != last.harmonics) last = {harmonics, &WaveTable(wave, harmonics)};
    const std::vector<float>& table = *last.table;
    const double at = phase * TableSize;
    const int i = static_cast<int>(at);
    const double f = at - i;
    return table[i & (TableSize - 1)] * (1.0 - f) + table[(i + 1) & (TableSize - 1)] * f;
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

} // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double ToneLength(const Tone& t) { return t.hold + t.release; }

void AddTone(float* out, int count, const Tone& t)
{
    const int first = static_cast<int>(std::lround(t.start * SoundRate));
    const int length = static_cast<int>(std::lround(ToneLength(t) * SoundRate));
    const double slideEnd = t.slideEnd > 0 ? t.slideEnd : ToneLength(t);
    const double ratio = std::log(t.toHz / t.fromHz);
    double phase = 0;
    uint32_t lfsr = 0x6B3Du;
    double noiseValue = 1.0;
    LastTable last;
    for (int i = 0; i < length; ++i) {
        const int at = first + i;
        if (at >= count) break;
        const double time = static_cast<double>(i) / SoundRate;
        const double slid = time < slideEnd ? time / slideEnd : 1.0;
        // Most notes hold one pitch; exp(0) is 1 exactly, so they skip it.
        double hz = ratio == 0.0 ? t.fromHz : t.fromHz * std::exp(ratio * slid);
        if (t.vibratoSemis > 0 && time > t.vibratoDelay) {
            const double depth = std::min(1.0, (time - t.vibratoDelay) / 0.1);
            hz *= std::pow(2.0, depth * t.vibratoSemis * std::sin(6.283185307 * t.vibratoHz * time) / 12.0);
        }
        const double step = hz / SoundRate;
        double value = 0;
        switch (t.wave) {
        case Wave::Pulse12:
        case Wave::Pulse25:
        case Wave::Pulse50:
        case Wave::Triangle: value = TableSample(t.wave, phase, hz, last); break;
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
