/*
 * Hashes each frame's state and call text twice, once into a running pair that covers the stretch
 * and once alone for that frame's six digits, and writes a line when the stretch is full or the
 * run ends.
 */
#include "tools/sim/digest.h"

#include "tools/sim/append_text.h"

uint64_t TextHash(const std::string& text, uint64_t seed)
{
    uint64_t hash = seed;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

// Three hex digits of a 64-bit hash, from its top, where FNV mixes best.
unsigned Short(uint64_t hash) { return (unsigned)(hash >> 52); }

void WriteStretch(RunDigest& d, std::FILE* out)
{
    std::fprintf(out, "%ld-%ld %016llx %016llx %s\n", d.first, d.last, (unsigned long long)d.states,
                 (unsigned long long)d.calls, d.frames.c_str());
    d = RunDigest{};
}

} // namespace

void DigestFrame(RunDigest& d, long frame, const std::string& state, const std::string& calls, std::FILE* out)
{
    // A first of 0 marks an empty stretch, so frames are numbered from 1. Frames 1 to 300 fill one
    // line.
    if (d.first == 0) {
        d.first = frame;
        d.states = d.calls = TextHashStart;
    }
    d.last = frame;
    d.states = TextHash(state, d.states);
    d.calls = TextHash(calls, d.calls);
    AppendText(d.frames, "%03x%03x", Short(TextHash(state, TextHashStart)), Short(TextHash(calls, TextHashStart)));
    if (d.last - d.first + 1 == DigestStretch) WriteStretch(d, out);
}

void EndDigest(RunDigest& d, std::FILE* out)
{
    if (d.first != 0) WriteStretch(d, out);
}
