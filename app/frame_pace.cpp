#include "app/frame_pace.h"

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
