// The true peak of a run of samples, the way a meter finds it: the sound
// rebuilt eight points to every sample by a long windowed sinc, and the
// largest of them, in dB under full scale. Independent of the mixer's own,
// shorter reckoning, so a test can hold that against it. Only points with
// all their neighbours in the run are rebuilt: a run cut off mid-sound would
// ring at its ends, where the sound itself never did.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

inline double TruePeakDb(const std::vector<int16_t>& samples)
{
    constexpr int Points = 8, Side = 32;
    const double pi = std::acos(-1.0);
    std::vector<double> taps[Points];
    for (int k = 0; k < Points; ++k)
        for (int j = -Side + 1; j <= Side; ++j) {
            const double t = static_cast<double>(k) / Points - j;
            const double sinc = t == 0 ? 1.0 : std::sin(pi * t) / (pi * t);
            const double w = 0.42 + 0.5 * std::cos(pi * t / Side) + 0.08 * std::cos(2 * pi * t / Side);
            taps[k].push_back(sinc * w);
        }
    double peak = 0;
    const long n = static_cast<long>(samples.size());
    for (long i = Side - 1; i + Side < n; ++i)
        for (int k = 0; k < Points; ++k) {
            double point = 0;
            for (int j = -Side + 1; j <= Side; ++j) point += taps[k][j + Side - 1] * samples[i + j];
            peak = std::max(peak, std::fabs(point));
        }
    return peak > 0 ? 20 * std::log10(peak / 32768.0) : -200.0;
}
