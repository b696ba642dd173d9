// The game's small synthesizer: one tone at a time, added into a buffer.
#pragma once

constexpr int SoundRate = 22050;

enum class Wave { Pulse12, Pulse25, Pulse50, Triangle, Noise, MetalNoise };

// One note of one voice. Times are seconds from the start of the buffer;
// the envelope rises over attack, falls over decay to sustain, holds until
// hold ends, then releases to silence.
struct Tone {
    Wave wave;
    double start;
    double hold;   // attack + decay + sustain time, until the note is let go
    double fromHz; // pitch at the start (for noise: how often the generator steps)
    double toHz;   // pitch the slide reaches at slideEnd
    double volume;
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
    double slideEnd = -1; // seconds after start; below 0 means over the whole note
    double vibratoSemis = 0;
    double vibratoHz = 0;
    double vibratoDelay = 0;
};

// Seconds from a tone's start until it is silent again.
double ToneLength(const Tone& t);

// Called by the effect recipes and the sequencer for every tone they sound:
// adds the tone into out[0 .. count-1]; the tone's samples past count are lost.
void AddTone(float* out, int count, const Tone& t);

// The pitch of a MIDI note number (69 is A at 440 Hz).
double NoteHz(int midi);
