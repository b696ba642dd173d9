#include "assets/sound/effects.h"

#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Note pitches the recipes use, in Hz.
constexpr double C4 = 261.63, G4 = 392.00, B4 = 493.88, D5 = 587.33, G5 = 783.99, A5 = 880.00, B5 = 987.77,
                 C6 = 1046.50, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, B6 = 1975.53, C7 = 2093.00, E7 = 2637.02,
                 Gs6 = 1661.22, A4 = 440.00, C5 = 523.25, Eb5 = 622.25, Fs5 = 739.99;

constexpr Wave P12 = Wave::Pulse12, P25 = Wave::Pulse25, P50 = Wave::Pulse50, Tri = Wave::Triangle, Noi = Wave::Noise,
               Met = Wave::MetalNoise;

struct Effect {
    const char* file;
    int count;
    Tone tones[8];
    // Level beside the other effects, in dB, by what the player must hear:
    // what happens to her and to a boss stands over the rest, and sounds
    // heard all the time or many at once sit lower.
    double levelDb = 0;
};

// Each tone: wave, start s, hold s, from Hz, to Hz, volume,
//            attack s, decay s, sustain, release s, [slide end s, vibrato semitones, vibrato Hz, vibrato delay s]
const Effect Effects[EffectCount] = {
    // Something heavy lands and the ground shakes (at every landing of hers,
    // every stone's and every boss stomp): a short dull knock and a scuff of
    // grit, pitched above the bass line and kept well under the music, so it
    // tells a landing without covering the tune and sounds nothing like a
    // boss's long roar.
    {"quake.wav",
     3,
     {{Tri, 0, 0.05, 330, 190, 1.0, 0.002, 0.05, 0.0, 0.04},
      {P12, 0, 0.03, 620, 330, 0.22, 0.001, 0.03, 0.0, 0.02},
      {Noi, 0, 0.04, 6000, 2500, 0.35, 0.001, 0.04, 0.0, 0.03}},
     -5.5},
    // The heroine jumps: a quick rising sweep, the sound heard most of all, so
    // a round square wave in her own middle range, low in the mix.
    {"jump.wav", 1, {{P50, 0, 0.13, 250, 640, 0.8, 0.003, 0.13, 0.4, 0.05, 0.11}}, -2.5},
    // Pause and resume: two high blips, twice.
    {"pause.wav",
     4,
     {{P12, 0.00, 0.04, E6, E6, 0.7, 0.002, 0, 1, 0.005},
      {P12, 0.05, 0.04, B5, B5, 0.7, 0.002, 0, 1, 0.005},
      {P12, 0.10, 0.04, E6, E6, 0.7, 0.002, 0, 1, 0.005},
      {P12, 0.15, 0.10, B6, B6, 0.7, 0.002, 0.1, 0.0, 0.02}}},
    // Hurt while small, or a fall into a pit: a bump, then a sagging wail.
    {"miss.wav",
     2,
     {{P25, 0, 0.07, 1100, 620, 0.7, 0.002, 0.0, 1.0, 0.01},
      {P50, 0.08, 0.34, 760, 170, 0.7, 0.004, 0.0, 1.0, 0.08, -1, 0.6, 11, 0}},
     2.0},
    // An extra life: a short fanfare that climbs to the top note.
    {"LIFEup.wav",
     6,
     {{P25, 0.00, 0.06, G5, G5, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.07, 0.06, C6, C6, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.14, 0.06, E6, E6, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.21, 0.06, G6, G6, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.28, 0.32, C7, C7, 0.6, 0.002, 0.3, 0.3, 0.08, -1, 0.25, 7, 0.08},
      {Tri, 0.28, 0.32, C5, C5, 0.7, 0.002, 0.3, 0.3, 0.08}},
     2.0},
    // A box gives out its item: a sprout that climbs out in four steps.
    {"item.wav",
     4,
     {{P12, 0.00, 0.07, G4 * 0.9, G4, 0.7, 0.002, 0, 1, 0.01},
      {P12, 0.08, 0.07, B4 * 0.9, B4, 0.7, 0.002, 0, 1, 0.01},
      {P12, 0.16, 0.07, D5 * 0.9, D5, 0.7, 0.002, 0, 1, 0.01},
      {P12, 0.24, 0.14, G5 * 0.9, G5, 0.7, 0.002, 0.14, 0.2, 0.04}}},
    // A block breaks: a crack of noise over a dull thud.
    // A stone breaks a whole row at once, its voices sounding together: each
    // sits a little lower so the row does not burst through the music.
    {"Block.wav",
     3,
     {{Noi, 0, 0.16, 7000, 1300, 0.9, 0.001, 0.16, 0.0, 0.04},
      {Tri, 0, 0.11, 190, 55, 1.0, 0.001, 0.11, 0.0, 0.02},
      {Noi, 0.05, 0.12, 2500, 700, 0.4, 0.001, 0.12, 0.0, 0.03}},
     -5.0},
    // A power-up is taken: a quick warbling climb with a bright top.
    {"powerup.wav",
     3,
     {{P25, 0, 0.55, C4, C6, 0.6, 0.004, 0, 1, 0.06, 0.5, 1.0, 16, 0},
      {Tri, 0, 0.55, C4 / 2, C5, 0.6, 0.004, 0, 1, 0.06, 0.5},
      {P12, 0.5, 0.2, G6, G6, 0.45, 0.002, 0.2, 0.0, 0.05}}},
    // A coin: two bright notes, the second ringing; taken by the dozen, so a
    // little under the others.
    {"coin.wav",
     2,
     {{P25, 0, 0.065, B5, B5, 0.7, 0.002, 0, 1, 0.005}, {P25, 0.07, 0.3, E6, E6, 0.7, 0.002, 0.3, 0.0, 0.06}},
     -2.0},
    // A switch is hit: click, clack.
    {"switch.wav",
     4,
     {{Noi, 0, 0.012, 12000, 12000, 0.5, 0.001, 0.012, 0.0, 0.003},
      {P50, 0, 0.03, 1400, 1400, 0.6, 0.001, 0.03, 0.3, 0.005},
      {Noi, 0.06, 0.012, 9000, 9000, 0.4, 0.001, 0.012, 0.0, 0.003},
      {P50, 0.06, 0.05, 2100, 2100, 0.6, 0.001, 0.05, 0.2, 0.01}}},
    // All lamps are lit: a chime runs up and rings.
    {"switch2.wav",
     7,
     {{Tri, 0.00, 0.08, C6, C6, 0.8, 0.002, 0, 1, 0.02},
      {Tri, 0.08, 0.08, E6, E6, 0.8, 0.002, 0, 1, 0.02},
      {Tri, 0.16, 0.08, G6, G6, 0.8, 0.002, 0, 1, 0.02},
      {Tri, 0.24, 0.55, C7, C7, 0.8, 0.002, 0.55, 0.0, 0.15},
      {P12, 0.24, 0.55, E6, E6, 0.3, 0.002, 0.55, 0.0, 0.15, -1, 0.15, 6, 0.1},
      {P12, 0.24, 0.55, G5, G5, 0.3, 0.002, 0.55, 0.0, 0.15, -1, 0.15, 6, 0.1},
      {Noi, 0.24, 0.3, 18000, 18000, 0.12, 0.002, 0.3, 0.0, 0.1}}},
    // A stone warps: a wobbling sweep up and a shadow sweeping down. The last
    // boss warps stones a time or two a second, two at once, so it sits far
    // under the rest and the fight's effects stay within 3 LU of its music.
    {"warp.wav",
     2,
     {{P12, 0, 0.45, 220, 1700, 0.6, 0.01, 0, 1, 0.12, -1, 2.5, 14, 0},
      {Tri, 0, 0.45, 900, 110, 0.6, 0.01, 0, 1, 0.12, -1, 2.0, 9, 0}},
     -10.0},
    // The Kusudama is reached: a burst and a bright arpeggio.
    {"clear.wav",
     6,
     {{Noi, 0, 0.5, 15000, 9000, 0.25, 0.002, 0.5, 0.0, 0.2},
      {P25, 0.00, 0.05, G5, G5, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.06, 0.05, B5, B5, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.12, 0.05, D6, D6, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.18, 0.5, G6, G6, 0.6, 0.002, 0.5, 0.25, 0.15, -1, 0.3, 6, 0.1},
      {Tri, 0.18, 0.5, G4, G4, 0.7, 0.002, 0.5, 0.3, 0.15}},
     2.0},
    // The big heroine is hurt: pips that fall away.
    {"powerdown.wav",
     6,
     {{P25, 0.00, 0.06, 1000, 900, 0.7, 0.002, 0, 1, 0.01},
      {P25, 0.08, 0.06, 800, 700, 0.7, 0.002, 0, 1, 0.01},
      {P25, 0.16, 0.06, 640, 560, 0.7, 0.002, 0, 1, 0.01},
      {P25, 0.24, 0.06, 510, 440, 0.7, 0.002, 0, 1, 0.01},
      {P25, 0.32, 0.06, 400, 350, 0.7, 0.002, 0, 1, 0.01},
      {P25, 0.40, 0.20, 320, 220, 0.7, 0.002, 0.2, 0.0, 0.05}},
     2.0},
    // A boss is hit: a hard crack that drops, its body held so that it stands
    // over the fight without a peak that would make the mix duck.
    {"BossDamage.wav",
     3,
     {{Noi, 0, 0.2, 5000, 700, 0.5, 0.001, 0.2, 0.0, 0.05},
      {P50, 0, 0.25, 520, 85, 0.7, 0.001, 0.25, 0.6, 0.05},
      {P25, 0, 0.07, 1500, 700, 0.35, 0.001, 0.07, 0.0, 0.01}},
     1.5},
    // One step of the boss gauge: a tiny tick, short enough to repeat every frame.
    {"bossHP.wav", 1, {{P12, 0, 0.022, A5 * 2, A5 * 2, 0.6, 0.001, 0.022, 0.2, 0.008}}, -4.0},
    // A boss explodes: a long roar sinking into a rumble.
    {"bossBOM.wav",
     3,
     {{Noi, 0, 0.9, 2600, 180, 1.0, 0.002, 0.9, 0.0, 0.3},
      {Tri, 0, 0.8, 120, 28, 1.0, 0.002, 0.8, 0.0, 0.2},
      {Noi, 0.1, 0.7, 500, 90, 0.6, 0.01, 0.7, 0.0, 0.2}},
     -3.0},
    // A boss summons: an eerie diminished run over a rising glide.
    {"syoukan.wav",
     6,
     {{P25, 0.00, 0.07, A4, A4, 0.55, 0.002, 0, 1, 0.01, -1, 0.4, 10, 0},
      {P25, 0.08, 0.07, C5, C5, 0.55, 0.002, 0, 1, 0.01, -1, 0.4, 10, 0},
      {P25, 0.16, 0.07, Eb5, Eb5, 0.55, 0.002, 0, 1, 0.01, -1, 0.4, 10, 0},
      {P25, 0.24, 0.07, Fs5, Fs5, 0.55, 0.002, 0, 1, 0.01, -1, 0.4, 10, 0},
      {P25, 0.32, 0.3, A5, A5, 0.55, 0.002, 0.3, 0.2, 0.1, -1, 0.7, 10, 0},
      {Tri, 0, 0.5, 110, 440, 0.6, 0.05, 0, 1, 0.12}},
     -7.5},
    // The first boss jumps: a heavy launch.
    {"bossjump.wav",
     2,
     {{P50, 0, 0.24, 70, 260, 0.7, 0.004, 0.24, 0.35, 0.06}, {Noi, 0, 0.12, 3000, 900, 0.45, 0.002, 0.12, 0.0, 0.03}}},
    // Leaves or a boomerang are thrown: a swish.
    {"Happa.wav",
     2,
     {{Noi, 0, 0.16, 5000, 15000, 0.55, 0.04, 0.12, 0.0, 0.05},
      {P12, 0, 0.12, 900, 1900, 0.25, 0.03, 0.09, 0.0, 0.03}}},
    // A freezing enemy stops: glassy notes tumbling down with a sparkle.
    {"freeze.wav",
     6,
     {{Tri, 0.00, 0.05, E7, E7, 0.7, 0.002, 0, 1, 0.01},
      {Tri, 0.06, 0.05, B6, B6, 0.7, 0.002, 0, 1, 0.01},
      {Tri, 0.12, 0.05, Gs6, Gs6, 0.7, 0.002, 0, 1, 0.01},
      {Tri, 0.18, 0.35, E6, E6, 0.7, 0.002, 0.35, 0.0, 0.1, -1, 0.3, 9, 0},
      {P12, 0.18, 0.35, E7, E7, 0.25, 0.002, 0.35, 0.0, 0.1, -1, 0.3, 9, 0},
      {Met, 0, 0.4, 16000, 16000, 0.15, 0.002, 0.4, 0.0, 0.1}}},
    // A game starts: up a fifth and ring out.
    {"start.wav",
     4,
     {{P25, 0.00, 0.07, G5, G5, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.08, 0.07, C6, C6, 0.6, 0.002, 0, 1, 0.01},
      {P25, 0.16, 0.4, G6, G6, 0.6, 0.002, 0.4, 0.3, 0.12, -1, 0.3, 6, 0.1},
      {Tri, 0.16, 0.4, C4, C4, 0.7, 0.002, 0.4, 0.3, 0.12}}},
};

} // namespace

const char* EffectFile(int i) { return Effects[i].file; }

double EffectLevelDb(int i) { return Effects[i].levelDb; }

std::vector<float> RenderEffect(int i)
{
    const Effect& e = Effects[i];
    double seconds = 0;
    for (int t = 0; t < e.count; ++t) seconds = std::max(seconds, e.tones[t].start + ToneLength(e.tones[t]));
    std::vector<float> out(static_cast<size_t>(std::ceil(seconds * SoundRate)) + 1, 0.0f);
    for (int t = 0; t < e.count; ++t) AddTone(out.data(), static_cast<int>(out.size()), e.tones[t]);
    return out;
}
