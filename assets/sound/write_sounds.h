// Composes every sound of the game and writes the WAV files.
#pragma once

#include <string>
#include <vector>

// Called once by koble-pipsa-assets after it has made the sound folder.
// Writes every effect, jingle and piece of music into soundDir (which exists).
// Returns 0 on success, nonzero when a file cannot be written.
int WriteSounds(const char* soundDir);

// Called by WriteSounds for each piece of music, in the order of MusicPieces.
// Reads one score file and renders it levelled as music; tells whether it
// loops. On a fault returns false with error set.
bool RenderMusic(const std::string& scorePath, std::vector<float>& samples, bool& loops, std::string& error);
