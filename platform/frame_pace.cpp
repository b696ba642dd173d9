#include "platform/frame_pace.h"

#include <cmath>

int32_t PaceSpeedPercent = 100;

// A speed the assist does not offer is the game's own.
double PacedFrameMs()
{
    return PaceSpeedPercent >= 100 || PaceSpeedPercent <= 0 ? GameFrameMs : GameFrameMs * 100.0 / PaceSpeedPercent;
}

// Refreshes reach the page a little early or late. A refresh's first frame
// counts as due half a frame before its time, so jitter never gives one
// refresh two frames and the next none; further frames of the same refresh
// only a quarter frame before theirs, so a catch-up never leaves the next
// refresh without a frame.
int32_t FramesDue(FramePace& pace, double nowMs)
{
    const double frameMs = PacedFrameMs();
    const double firstDueEarlyMs = frameMs / 2;
    const double moreDueEarlyMs = frameMs / 4;
    if (!pace.started) {
        pace = FramePace{1, nowMs, 0.0};
        return 1;
    }
    const double elapsed = nowMs > pace.lastMs ? nowMs - pace.lastMs : 0.0;
    pace.lastMs = nowMs;
    pace.owedMs += elapsed;
    if (pace.owedMs > MaxCatchUpFrames * frameMs) pace.owedMs = MaxCatchUpFrames * frameMs;
    if (pace.owedMs < frameMs - firstDueEarlyMs) return 0;
    int32_t due = 1;
    pace.owedMs -= frameMs;
    while (due < MaxCatchUpFrames && pace.owedMs >= frameMs - moreDueEarlyMs) {
        pace.owedMs -= frameMs;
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

// Only the game's own speed keeps one frame to each refresh of a 60 Hz display.
static bool SixtyHz(const DisplayPace& pace)
{
    if (PacedFrameMs() != GameFrameMs) return false;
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
