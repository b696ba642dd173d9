#include "platform/frame_pace.h"

#include <cmath>

// Refreshes reach the page a little early or late. A refresh's first frame
// counts as due half a frame before its time, so jitter never gives one
// refresh two frames and the next none; further frames of the same refresh
// only a quarter frame before theirs, so a catch-up never leaves the next
// refresh without a frame.
constexpr double FirstDueEarlyMs = GameFrameMs / 2;
constexpr double MoreDueEarlyMs = GameFrameMs / 4;

int32_t FramesDue(FramePace& pace, double nowMs)
{
    if (!pace.started) {
        pace = FramePace{1, nowMs, 0.0};
        return 1;
    }
    const double elapsed = nowMs > pace.lastMs ? nowMs - pace.lastMs : 0.0;
    pace.lastMs = nowMs;
    pace.owedMs += elapsed;
    if (pace.owedMs > MaxCatchUpFrames * GameFrameMs) pace.owedMs = MaxCatchUpFrames * GameFrameMs;
    if (pace.owedMs < GameFrameMs - FirstDueEarlyMs) return 0;
    int32_t due = 1;
    pace.owedMs -= GameFrameMs;
    while (due < MaxCatchUpFrames && pace.owedMs >= GameFrameMs - MoreDueEarlyMs) {
        pace.owedMs -= GameFrameMs;
        due++;
    }
    return due;
}

DisplayPace StartDisplayPace(double reportedHz)
{
    const double quickMs = 500.0 / (reportedHz > 0 ? reportedHz : FastestDisplayHz);
    const double refreshMs = reportedHz > 0 ? 1000.0 / reportedHz : GameFrameMs;
    return DisplayPace{FramePace{}, quickMs, refreshMs, 0.0, 0.0, 0, 0};
}

// Intervals from a single refresh to one and a half are the display's; a
// longer one is a missed refresh or a stall (a dragged window, a busy
// machine) and a shorter one a present that did not wait.
static void MeasureRefresh(DisplayPace& pace, double interval)
{
    const bool refused = interval < pace.quickMs;
    pace.quick = refused ? pace.quick + 1 : 0;
    if (pace.quick >= QuickPresentsForLimiter) pace.limiter = 1;
    if (!refused && interval < pace.refreshMs * 1.5) pace.refreshMs += (interval - pace.refreshMs) / 8;
    const double refreshes = std::round(interval / pace.refreshMs);
    pace.displayMs += (refreshes > 1 ? refreshes : 1) * pace.refreshMs;
}

static bool SixtyHz(const DisplayPace& pace)
{
    const double off = pace.refreshMs / GameFrameMs - 1.0;
    return off < SixtyHzTolerance && off > -SixtyHzTolerance;
}

int32_t FramesAfterPresent(DisplayPace& pace, double nowMs)
{
    if (pace.lastMs > 0 && nowMs >= pace.lastMs) MeasureRefresh(pace, nowMs - pace.lastMs);
    pace.lastMs = nowMs;
    if (pace.limiter) return 1;
    // Locked to the display: FramesDue starts afresh should the rate change.
    if (SixtyHz(pace)) {
        pace.frames = FramePace{};
        return 1;
    }
    if (pace.frames.started) return FramesDue(pace.frames, pace.displayMs);
    // Half a refresh back, the game frames fall due between refreshes: at a
    // whole multiple of 60 Hz every other refresh would sit on the edge.
    FramesDue(pace.frames, pace.displayMs);
    pace.frames.owedMs = -pace.refreshMs / 2;
    return 1;
}
