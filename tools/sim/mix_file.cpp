#include "tools/sim/mix_file.h"

#include "platform/sound_mix.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr int HeaderBytes = 44;

void Put16(unsigned char* at, uint32_t v)
{
    at[0] = v & 255;
    at[1] = v >> 8 & 255;
}

void Put32(unsigned char* at, uint32_t v)
{
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
}

// RIFF, then a 16-byte "fmt " chunk (PCM, one channel, the rate, bytes a
// second, bytes a sample, 16 bits), then the "data" chunk of the samples.
void WriteHeader(MixFile& out);

// Notes the first failure and why.
void Written(MixFile& out, bool done)
{
    if (done || out.failed) return;
    out.failed = true;
    out.error = errno;
}

void WriteHeader(MixFile& out)
{
    unsigned char h[HeaderBytes] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                    ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                                    0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    const uint32_t dataBytes = out.samples * 2;
    Put32(h + 4, HeaderBytes - 8 + dataBytes);
    Put32(h + 24, MixRate);
    Put32(h + 28, MixRate * 2);
    Put32(h + 40, dataBytes);
    Written(out, std::fwrite(h, 1, HeaderBytes, out.file) == HeaderBytes);
}

} // namespace

bool OpenMixFile(MixFile& out, const char* path)
{
    out = {std::fopen(path, "wb"), 0, false, 0};
    if (!out.file) return false;
    WriteHeader(out);
    return true;
}

// Once a write has failed, no more samples go in: the file holds what was
// written before.
void AppendMix(MixFile& out, const int16_t* samples, int count)
{
    unsigned char bytes[2 * MaxFrameSamples * 4];
    for (int at = 0; at < count && !out.failed;) {
        const int n = std::min<int>(count - at, sizeof bytes / 2);
        for (int i = 0; i < n; ++i) Put16(bytes + 2 * i, static_cast<uint16_t>(samples[at + i]));
        Written(out, std::fwrite(bytes, 2, n, out.file) == static_cast<size_t>(n));
        at += n;
    }
    if (!out.failed) out.samples += count;
}

// After a failure the header is written anew over the first bytes, which
// takes no more room, with the samples the file holds.
bool CloseMixFile(MixFile& out)
{
    Written(out, std::fflush(out.file) == 0);
    if (out.failed) {
        std::clearerr(out.file);
        const long size = std::fseek(out.file, 0, SEEK_END) == 0 ? std::ftell(out.file) : -1;
        out.samples = size > HeaderBytes ? (uint32_t)((size - HeaderBytes) / 2) : 0;
    }
    if (std::fseek(out.file, 0, SEEK_SET) == 0) WriteHeader(out);
    Written(out, std::fclose(out.file) == 0);
    out.file = nullptr;
    return !out.failed;
}
