// A run's digest: every frame's state and kit calls hashed, so a recorded
// run can be held to what it drew and did on every frame, not only to where
// it ended. One line for each stretch of DigestStretch frames:
//   FIRST-LAST STATES CALLS FRAMES
// STATES and CALLS hash the stretch's dump lines and trace lines whole (64
// bits each, as 16 hex digits); FRAMES holds six hex digits for each frame,
// three of its state's hash and three of its calls', to name the frame where
// two runs part.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr long DigestStretch = 300;

struct RunDigest {
    long first = 0; // the stretch's first frame, 0 before any
    long last = 0;
    uint64_t states = 0;
    uint64_t calls = 0;
    std::string frames;
};

// 64-bit FNV-1a, carried on from seed.
uint64_t TextHash(const std::string& text, uint64_t seed);
constexpr uint64_t TextHashStart = 14695981039346656037ull;

// Adds a frame's dump line and trace lines; writes each full stretch's line.
void DigestFrame(RunDigest& digest, long frame, const std::string& state, const std::string& calls, std::FILE* out);
// Writes the last stretch's line, however short.
void EndDigest(RunDigest& digest, std::FILE* out);
