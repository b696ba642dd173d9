// The in-game mix as a WAV file, written as the frames are played: 16-bit
// PCM, mono, at the mix's rate. The header's sizes are written last, once
// the length is known.
#pragma once

#include <cstdint>
#include <cstdio>

struct MixFile {
    std::FILE* file;
    uint32_t samples;
    bool failed;
    int error; // the errno of the first write that failed
};

// false when the file cannot be made.
bool OpenMixFile(MixFile& out, const char* path);
void AppendMix(MixFile& out, const int16_t* samples, int count);
// Writes the sizes and closes the file; false when any write failed (a full
// disk shows up here), and then error says why and the sizes are those of
// the samples the file holds.
bool CloseMixFile(MixFile& out);
