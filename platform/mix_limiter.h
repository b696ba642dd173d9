// The mix's limiter. Voices are summed at 1 / MixHeadroom of their level; the
// limiter raises the sum back by MixHeadroom and keeps it under a ceiling
// measured between the samples as well as on them (the true peak, which is
// what a player's converter and every video's encoder rebuild), so nothing
// clips there either.
//
// Below the knee the sound passes untouched; above it the gain is bent down
// softly towards the ceiling. The peak is read a little ahead of what is
// played, so the gain has fallen smoothly by the time the peak is heard, and
// recovers over about a tenth of a second after it.
#pragma once

#include <cstdint>

// How far the limiter reads ahead and how it finds the peaks between the
// samples: eight points to every sample, each from this many neighbours on
// either side.
constexpr int LimiterLookahead = 32;
constexpr int TruePeakOversampling = 8;
constexpr int TruePeakTaps = 24;
// The sound is played this many samples after it is summed (2.5 ms).
constexpr int LimiterDelay = TruePeakTaps + LimiterLookahead - 1;
// The most any sample of the mix reaches, between samples included: -1.5 dB
// under full scale, so that the lossy sound of a video, which rings a little
// over what it was given, stays under -1 dB too.
constexpr double LimiterCeilingDb = -1.5;
// Where the bend starts.
constexpr double LimiterKnee = 0.6;

// The limiter's state, carried from one rendered buffer to the next; all
// zero is a limiter that has heard nothing. Pulls are how far the gain sits
// under 1, so zero is unity gain.
struct Limiter {
    static constexpr int HistorySize = 128; // a power of two over LimiterDelay + TruePeakTaps
    static_assert(HistorySize > LimiterDelay + TruePeakTaps);
    double history[HistorySize];     // the summed sound, raised back
    double needed[LimiterLookahead]; // each sample's pull, from its peak
    double held[LimiterLookahead];   // the most pull needed over the lookahead, for each sample
    double heldSum;
    double lastPeak; // the true peak between the last two samples whose peak is known
    double pull;     // the pull applied to the last sample played
    int64_t heard;   // samples taken in
    // How many samples it has pulled down by more than 1 dB: a figure of how
    // often the mix is too loud for itself.
    int64_t pulledSamples;
};

// Raises the summed samples back by MixHeadroom and limits them, in place.
// What comes out is delayed by LimiterDelay samples.
void LimitMixedSound(int16_t* samples, int count, Limiter& limiter);
