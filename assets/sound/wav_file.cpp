/*
 * Shapes a sample buffer in place, then packs it into a 16-bit mono WAV image in memory, or walks
 * such an image back into floats. The steps share no state beyond the buffer the caller passes
 * along, so their order is the caller's to keep. Offset removal belongs before the fades, because
 * subtracting a mean afterwards would lift the zeroed ends off zero. The byte helpers spell out
 * little-endian order, so the file layout does not depend on the machine.
 */
#include "assets/sound/wav_file.h"

#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void PutU32(unsigned char* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutU16(unsigned char* at, uint16_t v)
{
    at[0] = static_cast<unsigned char>(v), at[1] = static_cast<unsigned char>(v >> 8);
}

uint32_t GetU32(const unsigned char* at)
{
    // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
    // sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

uint16_t GetU16(const unsigned char* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

} // namespace

void RemoveOffset(std::vector<float>& samples)
{
    if (samples.empty()) return;
    double sum = 0;
    for (float s : samples) sum += s;
    const float mean = static_cast<float>(sum / samples.size());
    for (float& s : samples) s -= mean;
}

void LevelSound(std::vector<float>& samples, double rmsDb, double peakDb)
{
    double sum = 0, peak = 0;
    for (float s : samples) sum += static_cast<double>(s) * s, peak = std::max(peak, std::fabs(static_cast<double>(s)));
    // Silence has no level to scale from, and leaving here keeps the division by rms away from
    // zero.
    if (samples.empty() || peak == 0) return;
    const double rms = std::sqrt(sum / samples.size());
    double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    // The smaller gain wins. With RMS 0.05, peak 0.5 and targets of -20 and -3 dB, the RMS asks
    // for 2.0 but the peak allows about 1.42, so the sound ends quieter than its RMS target.
    gain = std::min(gain, std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s = static_cast<float>(s * gain);
}

void SoftenPeaks(std::vector<float>& samples, double kneeDb, double ceilingDb)
{
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    if (samples.empty() || sum == 0) return;
    const double rms = std::sqrt(sum / samples.size());
    const double knee = rms * std::pow(10.0, kneeDb / 20.0), ceiling = rms * std::pow(10.0, ceilingDb / 20.0);
    for (float& s : samples) {
        const double x = std::fabs(static_cast<double>(s));
        if (x <= knee) continue;
        // The curve leaves the knee with slope 1, so there is no corner, and flattens towards the
        // ceiling. This needs ceilingDb above kneeDb. With knee 0.2 and ceiling 0.4, a sample of
        // 0.6 becomes about 0.393.
        const double y = knee + (ceiling - knee) * std::tanh((x - knee) / (ceiling - knee));
        s = static_cast<float>(s < 0 ? -y : y);
    }
}

void FadeEnds(std::vector<float>& samples, double seconds)
{
    // Capped at half the buffer so the two fades never overlap; when n is 0 the loop, and its
    // division by n, is skipped.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * SoundRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

bool WriteWav(const std::string& path, const std::vector<float>& samples)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> file(44 + dataBytes);
    unsigned char* h = file.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1); // PCM
    PutU16(h + 22, 1); // mono
    PutU32(h + 24, SoundRate);
    PutU32(h + 28, SoundRate * 2);
    PutU16(h + 32, 2);
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamped before narrowing, or a sample beyond full scale would wrap round to the opposite
        // sign.
        const long v = std::clamp(std::lround(samples[i] * 32767.0), -32767L, 32767L);
        PutU16(h + 44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // The close comes first in the test so it happens even after a short write; it also flushes,
    // so its failure counts as a failed write.
    return std::fclose(f) == 0 && ok;
}

bool ReadWav(const std::string& path, std::vector<float>& samples, int& rate)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> file;
    unsigned char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) file.insert(file.end(), block, block + got);
    std::fclose(f);
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        const unsigned char* chunk = file.data() + at;
        const uint32_t size = GetU32(chunk + 4);
        // Everything read from the chunk below relies on this bound.
        if (at + 8 + size > file.size()) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (GetU16(chunk + 8) != 1 || GetU16(chunk + 10) != 1 || GetU16(chunk + 22) != 16) return false;
            rate = static_cast<int>(GetU32(chunk + 12));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            samples.resize(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(GetU16(chunk + 8 + 2 * i)) / 32768.0f;
            return true;
        }
        // Chunks of odd size are followed by a pad byte that their size does not count.
        at += 8 + size + (size & 1);
    }
    return false;
}
