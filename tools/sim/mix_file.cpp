#include "tools/sim/mix_file.h"

#include "platform/sound_mix.h"

#include <algorithm>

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
    out.failed |= std::fwrite(h, 1, HeaderBytes, out.file) != HeaderBytes;
}

} // namespace

bool OpenMixFile(MixFile& out, const char* path)
{
    out = {std::fopen(path, "wb"), 0, false};
    if (!out.file) return false;
    WriteHeader(out);
    return true;
}

void AppendMix(MixFile& out, const int16_t* samples, int count)
{
    unsigned char bytes[2 * MaxFrameSamples * 4];
    for (int at = 0; at < count;) {
        const int n = std::min<int>(count - at, sizeof bytes / 2);
        for (int i = 0; i < n; ++i) Put16(bytes + 2 * i, static_cast<uint16_t>(samples[at + i]));
        out.failed |= std::fwrite(bytes, 2, n, out.file) != static_cast<size_t>(n);
        at += n;
    }
    out.samples += count;
}

bool CloseMixFile(MixFile& out)
{
    out.failed |= std::fseek(out.file, 0, SEEK_SET) != 0;
    if (!out.failed) WriteHeader(out);
    out.failed |= std::fclose(out.file) != 0;
    out.file = nullptr;
    return !out.failed;
}
