// Music as text: a score names its tempo, meter, key and voices, then lists
// each voice's notes bar by bar. The format is described in music/README.md.
#pragma once

#include "assets/sound/synth.h"

#include <string>
#include <utility>
#include <vector>

constexpr int TicksPerQuarter = 48;

// Drum hits of a drum voice, by the letter the score writes.
enum class Drum { Kick, Snare, Hat, OpenHat, Crash, Tom };

// How a drum voice's hits sound: each world has its own kit, the bosses the
// heaviest.
enum class DrumKit { Bright, Earth, Metal, Heavy };

struct ScoreNote {
    int tick;   // from the start of the piece
    int length; // in ticks
    int pitch;  // MIDI note number; -1 for a rest
    Drum drum;  // what a drum voice hits
};

struct ScoreVoice {
    std::string name;
    bool drums = false;
    DrumKit kit = DrumKit::Bright;
    Wave wave = Wave::Pulse50;
    double volume = 0.3;
    double attack = 0.004, decay = 0.05, sustain = 0.8, release = 0.02; // seconds
    double gate = 1.0;                                                  // part of each note held before the release
    double vibratoSemis = 0, vibratoHz = 0, vibratoDelay = 0;
    std::string copyOf; // a voice that plays another voice's notes later
    int copyDelay = 0;  // in ticks
    int transpose = 0;  // semitones added to the copied notes
    std::vector<ScoreNote> notes;
    int ticks = 0; // length written so far
    int line = 0;  // where the voice was declared
};

// A stretch of bars played louder or softer than written: the whole band by
// level, and some voices by a further level of their own (0 leaves a voice
// out), so a piece can drop to a quiet breakdown and come back fuller.
struct ScoreSection {
    int firstBar = 0, lastBar = 0; // from 1, as the bars are written
    double level = 1;
    std::vector<std::pair<std::string, double>> voiceLevels;
};

struct Score {
    std::string title;
    int tempo = 0; // quarter notes a minute
    int barTicks = 0;
    int keyShift[7] = {}; // semitones the key adds to c d e f g a b
    bool loop = false;
    int repeat = 1; // times the written bars are rendered in the file
    int lengthTicks = 0;
    std::vector<ScoreVoice> voices;
    std::vector<ScoreSection> sections;
};

// How loud the voice plays in the bar (from 0, as written): 1 outside every
// section.
double SectionLevel(const Score& score, const std::string& voice, int bar);

// Called by RenderMusic for every score file, before anything is rendered:
// reads a score. On a fault returns false and sets error to "line N: what".
bool ParseScore(const std::string& text, Score& score, std::string& error);
