// Composes every sound of the game and writes the WAV files.
#pragma once

#include <string>
#include <vector>

// Called once by koble-pipsa-assets after it has made the sound folder.
// Writes every effect, jingle and piece of music into soundDir (which exists).
// Returns 0 on success, nonzero when a file cannot be written.
int WriteSounds(const char* soundDir);

// The sound files WriteSounds writes, the effects first, then the music.
int SoundFileCount();
// The name in the sound folder of file index (0 to SoundFileCount() - 1).
const char* SoundFileName(int index);
// Called by WriteSounds for each file in turn, and by the web page's sound
// workers for the files they are handed: composes file index and writes it
// into soundDir. Returns 0 on success, nonzero when it cannot.
int WriteSound(const char* soundDir, int index);

// Called by WriteSounds for each piece of music, in the order of MusicPieces.
// Reads one score file and renders it levelled as music; tells whether it
// loops. On a fault returns false with error set.
bool RenderMusic(const std::string& scorePath, std::vector<float>& samples, bool& loops, std::string& error);

// For measuring a piece's balance: writes PREFIX-VOICE.wav for each voice of
// the score played alone (unlevelled, as the sequencer renders it) and
// PREFIX-all.wav for the whole band, and prints the voices' names. 0 on
// success.
int WriteVoices(const char* scorePath, const char* prefix);
