// Levels finished sounds and writes them as 16-bit mono WAV files.
#pragma once

#include <string>
#include <vector>

// Called by WriteSounds for every sound, right after rendering: takes away
// the constant offset (noise and slides leave one), so a sound neither
// thumps when it starts over others nor eats into the mix's headroom.
void RemoveOffset(std::vector<float>& samples);

// Called by WriteSounds for every sound, after rendering and before the fades.
// Scales the sound to an RMS level, then lower if its peak would pass the
// ceiling (both in dB below full scale, e.g. -20 and -3).
void LevelSound(std::vector<float>& samples, double rmsDb, double peakDb);

// Called by RenderMusic for every piece, before levelling: peaks more than
// kneeDb over the piece's RMS are bent smoothly down to stay under ceilingDb
// over it, so a drum hit that lands on a loud chord does not pull the
// whole piece down when it is levelled by its peak.
void SoftenPeaks(std::vector<float>& samples, double kneeDb, double ceilingDb);

// Called by WriteSounds for every effect and every piece played once.
// Fades both ends over seconds, so a sound starts and stops without a click.
void FadeEnds(std::vector<float>& samples, double seconds);

// Called by WriteSounds, last, for every file of the sound folder.
// Writes 16-bit PCM mono at SoundRate; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

// Reads a file written by WriteWav (or any 16-bit mono PCM WAV) back into
// samples scaled to -1 .. 1; false when it is not such a file. Also tells
// the sample rate.
bool ReadWav(const std::string& path, std::vector<float>& samples, int& rate);
