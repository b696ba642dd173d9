#include "assets/sound/sequencer.h"

#include <algorithm>
#include <cmath>

namespace {

// The synthesizer tones of one drum hit of a kit that may last up to seconds.
int DrumTones(DrumKit kit, Drum drum, double start, double seconds, double volume, Tone* tones)
{
    // Every hit dies away before its note ends.
    auto fit = [seconds](Tone t) {
        const double room = seconds - 0.004;
        if (t.hold + t.release > room) {
            t.release = std::min(t.release, room * 0.5);
            t.hold = room - t.release;
        }
        return t;
    };
    // The green world's kit is light and bright; the earth's dull and woody,
    // with a low tom; the machines' hats and snare ring metallic; the bosses
    // hit low and long.
    const bool earth = kit == DrumKit::Earth, metal = kit == DrumKit::Metal, heavy = kit == DrumKit::Heavy;
    const Wave hiss = metal ? Wave::MetalNoise : Wave::Noise;
    switch (drum) {
    case Drum::Kick: {
        const double low = heavy ? 34 : earth ? 38.0 : 42.0, length = heavy ? 0.16 : 0.11;
        tones[0] = fit({Wave::Triangle, start, length, heavy ? 170.0 : 150.0, low, volume * (heavy ? 1.45 : 1.3), 0.001,
                        length, 0.0, 0.02, length * 0.65});
        tones[1] = fit({hiss, start, 0.012, heavy ? 2500.0 : 4000.0, 1500, volume * (heavy ? 0.35 : 0.25), 0.001, 0.012,
                        0.0, 0.004});
        return 2;
    }
    case Drum::Snare:
        tones[0] = fit({hiss, start, heavy ? 0.18 : 0.13, earth ? 5000.0 : 9000.0, earth ? 3000.0 : 6000.0,
                        volume * (heavy ? 0.85 : 0.75), 0.001, heavy ? 0.18 : 0.13, 0.0, 0.03});
        tones[1] = fit({Wave::Triangle, start, 0.05, earth ? 200.0 : 240.0, earth ? 130.0 : 160.0,
                        volume * (earth || heavy ? 0.8 : 0.6), 0.001, 0.05, 0.0, 0.01});
        return 2;
    case Drum::Hat:
        tones[0] = fit({hiss, start, earth ? 0.02 : 0.03, metal ? 16000.0 : 21000.0, metal ? 16000.0 : 21000.0,
                        volume * (earth ? 0.22 : 0.3), 0.001, earth ? 0.02 : 0.03, 0.0, 0.01});
        return 1;
    case Drum::OpenHat:
        tones[0] = fit({hiss, start, 0.15, metal ? 16000.0 : 21000.0, metal ? 16000.0 : 21000.0, volume * 0.28, 0.001,
                        0.15, 0.2, 0.05});
        return 1;
    case Drum::Crash: tones[0] = fit({hiss, start, 0.6, 16000, 12000, volume * 0.4, 0.002, 0.6, 0.1, 0.25}); return 1;
    case Drum::Tom:
        tones[0] = fit({Wave::Triangle, start, 0.16, earth ? 170.0 : 210.0, earth ? 75.0 : 95.0, volume * 1.1, 0.001,
                        0.16, 0.0, 0.03});
        return 1;
    }
    return 0;
}

// The one tone of a pitched note lasting seconds, let go early enough that
// it is silent by the note's end.
Tone NoteTone(const ScoreVoice& v, int pitch, double start, double seconds)
{
    Tone t{v.wave, start, 0, NoteHz(pitch), NoteHz(pitch), v.volume, v.attack, v.decay, v.sustain, v.release};
    t.vibratoSemis = v.vibratoSemis, t.vibratoHz = v.vibratoHz, t.vibratoDelay = v.vibratoDelay;
    const double room = seconds - 0.002;
    t.release = std::min(t.release, room * 0.5);
    t.hold = std::min(seconds * v.gate, room - t.release);
    t.attack = std::min(t.attack, t.hold);
    return t;
}

} // namespace

std::vector<float> RenderScore(const Score& score)
{
    const double samplesPerTick = SoundRate * 60.0 / (score.tempo * TicksPerQuarter);
    const long loopSamples = std::lround(score.lengthTicks * samplesPerTick);
    const long written = loopSamples * score.repeat;
    // Room for copied voices that run past the end of a piece played once.
    long longest = loopSamples;
    for (const ScoreVoice& v : score.voices)
        for (const ScoreNote& n : v.notes)
            longest = std::max(longest, std::lround((n.tick + n.length) * samplesPerTick));
    const long total = score.loop ? written : written - loopSamples + longest;
    std::vector<float> out(static_cast<size_t>(total), 0.0f);
    for (int r = 0; r < score.repeat; ++r) {
        for (const ScoreVoice& v : score.voices) {
            for (const ScoreNote& n : v.notes) {
                if (n.pitch < 0) continue;
                int tick = n.tick, endTick = n.tick + n.length;
                if (score.loop) {
                    // A copy pushed past the end comes round to the start, and a
                    // note that would ring across the end is let go before it.
                    if (tick >= score.lengthTicks) tick -= score.lengthTicks, endTick -= score.lengthTicks;
                    endTick = std::min(endTick, score.lengthTicks);
                }
                // Each note starts on the same sample of every pass, so every pass is alike.
                const long from = r * loopSamples + std::lround(tick * samplesPerTick);
                const long to = r * loopSamples + std::lround(endTick * samplesPerTick);
                const double start = static_cast<double>(from) / SoundRate;
                const double seconds = static_cast<double>(to - from) / SoundRate;
                // A copied voice follows its own sections, by where its notes sound.
                const double level = SectionLevel(score, v.name, tick / score.barTicks);
                if (level <= 0) continue;
                Tone tones[2];
                const int count = v.drums ? DrumTones(v.kit, n.drum, start, seconds, v.volume * level, tones) : 1;
                if (!v.drums) {
                    tones[0] = NoteTone(v, n.pitch, start, seconds);
                    tones[0].volume *= level;
                }
                for (int i = 0; i < count; ++i) AddTone(out.data(), static_cast<int>(total), tones[i]);
            }
        }
    }
    return out;
}
