#include "platform/mix_limiter.h"

#include "platform/sound_mix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int Taps = 2 * TruePeakTaps;
constexpr int HistoryMask = Limiter::HistorySize - 1;
constexpr int LookaheadMask = LimiterLookahead - 1;
static_assert((Limiter::HistorySize & HistoryMask) == 0 && (LimiterLookahead & LookaheadMask) == 0,
              "the rings' sizes are powers of two, so a count before the first sample still finds its slot");

// The points an eighth, a quarter, ... seven eighths of the way from one sample
// to the next, each from the TruePeakTaps samples on either side: a sinc
// under a Hann window, each point's taps summing to one.
using Interpolation = std::array<std::array<double, Taps>, TruePeakOversampling - 1>;

Interpolation MakeInterpolation()
{
    const double pi = std::acos(-1.0);
    Interpolation table{};
    for (int k = 1; k < TruePeakOversampling; ++k) {
        const double at = static_cast<double>(k) / TruePeakOversampling;
        double sum = 0;
        for (int j = 0; j < Taps; ++j) {
            const double t = at - (j - (TruePeakTaps - 1)); // from tap j to the point, in samples
            const double sinc = std::sin(pi * t) / (pi * t);
            const double w = 0.5 + 0.5 * std::cos(pi * t / TruePeakTaps);
            table[k - 1][j] = sinc * w;
            sum += sinc * w;
        }
        for (double& tap : table[k - 1]) tap /= sum;
    }
    return table;
}

const Interpolation Between = MakeInterpolation();

double Ceiling() { return std::pow(10.0, LimiterCeilingDb / 20); }

// The gain for a peak: 1 under the knee, then bent so that no peak, however
// high, comes out over the ceiling.
double GainFor(double peak)
{
    static const double ceiling = Ceiling();
    if (peak <= LimiterKnee) return 1.0;
    return (LimiterKnee + (ceiling - LimiterKnee) * std::tanh((peak - LimiterKnee) / (ceiling - LimiterKnee))) / peak;
}

// The true peak from the sample TruePeakTaps behind the newest to the one
// after it, both included.
double PeakOfInterval(const Limiter& l)
{
    const int64_t first = l.heard - Taps; // the oldest sample the points use
    const double from = l.history[(first + TruePeakTaps - 1) & HistoryMask];
    const double to = l.history[(first + TruePeakTaps) & HistoryMask];
    double peak = std::max(std::fabs(from), std::fabs(to));
    for (const auto& taps : Between) {
        double point = 0;
        for (int j = 0; j < Taps; ++j) point += taps[j] * l.history[(first + j) & HistoryMask];
        peak = std::max(peak, std::fabs(point));
    }
    return peak;
}

// Takes one summed sample in and gives the one LimiterDelay samples before it
// out, limited.
double Limit(Limiter& l, double in)
{
    static const double recover = std::exp(-1.0 / (0.1 * MixRate));
    l.history[l.heard & HistoryMask] = in;
    ++l.heard;
    // The sample TruePeakTaps back now has its peaks known on both sides.
    const double interval = PeakOfInterval(l);
    const double peak = std::max(interval, l.lastPeak);
    l.lastPeak = interval;
    const int64_t known = l.heard - 1 - TruePeakTaps;
    l.needed[known & LookaheadMask] = 1.0 - GainFor(peak);
    // The sample LimiterLookahead - 1 before it holds the most pull any of
    // the next LimiterLookahead samples needs; the average of the last
    // LimiterLookahead holds falls smoothly to every peak's pull before it.
    const int64_t played = known - (LimiterLookahead - 1);
    const double most = *std::max_element(l.needed, l.needed + LimiterLookahead);
    double& slot = l.held[played & LookaheadMask];
    l.heldSum = std::max(0.0, l.heldSum + most - slot);
    slot = most;
    l.pull = std::max(l.heldSum / LimiterLookahead, l.pull * recover);
    return l.history[played & HistoryMask] * (1.0 - l.pull);
}

} // namespace

void LimitMixedSound(int16_t* samples, int count, Limiter& limiter)
{
    static const double oneDecibelDown = 1.0 - std::pow(10.0, -1.0 / 20);
    for (int i = 0; i < count; ++i) {
        const double out = Limit(limiter, samples[i] / 32768.0 * MixHeadroom);
        limiter.pulledSamples += limiter.pull > oneDecibelDown;
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(out * 32767.0), -32767L, 32767L));
    }
}
