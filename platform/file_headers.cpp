// Reading just enough of a picture or a sound to know what a load will
// give, without decoding anything.
#include "platform/file_calls.h"
#include "platform/kit_tables.h"

#include <cstdio>
#include <cstring>

static uint32_t BigEndian32(const unsigned char* b)
{
    // Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

static uint32_t LittleEndian32(const unsigned char* b)
{
    return (uint32_t)b[3] << 24 | (uint32_t)b[2] << 16 | (uint32_t)b[1] << 8 | b[0];
}

static uint16_t LittleEndian16(const unsigned char* b) { return (uint16_t)(b[1] << 8 | b[0]); }

// Width and height are written only on success; after a false they keep the caller's values.
bool ReadPngSize(const char* path, int& width, int& height)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // IHDR must be the first chunk: its name follows the 8 signature bytes and a 4-byte length,
    // which puts the width at 16 and the height at 20.
    if (got != sizeof head || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = BigEndian32(head + 16);
    const uint32_t h = BigEndian32(head + 20);
    if (w == 0 || h == 0 || w > 8192 || h > 8192) return false;
    width = (int)w;
    height = (int)h;
    return true;
}

// The length in sixtieths of a second, or -1 when the file can't be opened or no data chunk
// follows a usable PCM format.
int ReadWavFrames(const char* path)
{
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return -1;
    unsigned char riff[12];
    int frames = -1;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    if (std::fread(riff, 1, 12, f) == 12 && std::memcmp(riff, "RIFF", 4) == 0 &&
        std::memcmp(riff + 8, "WAVE", 4) == 0) {
        unsigned char chunk[8];
        while (std::fread(chunk, 1, 8, f) == 8) {
            const uint32_t size = LittleEndian32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                unsigned char fmt[16];
                if (std::fread(fmt, 1, 16, f) != 16) break;
                if (LittleEndian16(fmt) != 1) break; // PCM only
                rate = LittleEndian32(fmt + 4);
                bytesPerSecond = LittleEndian32(fmt + 8);
                // Chunks are padded to an even length: a size of 18 skips 2 more bytes, 17 also 2,
                // 16 none.
                if (std::fseek(f, (long)(size - 16 + (size & 1)), SEEK_CUR) != 0) break;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (rate == 0 || bytesPerSecond == 0) break;
                // Rounded up, so a started frame counts: at 88200 bytes a second, 44100 bytes give
                // 30 and 44101 give 31. The product needs 64 bits, as size * 60 can pass 32.
                frames = (int)(((uint64_t)size * 60 + bytesPerSecond - 1) / bytesPerSecond);
                break;
            } else if (std::fseek(f, (long)(size + (size & 1)), SEEK_CUR) != 0) {
                break;
            }
        }
    }
    std::fclose(f);
    return frames;
}
