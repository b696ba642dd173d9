// The pace of the game in a web page: the browser calls the page once per
// display refresh, 60, 75, 120 or 144 times a second or slower, and the game
// still steps exactly 60 frames a second.
#pragma once

#include <cstdint>

constexpr double GameFrameMs = 1000.0 / 60.0;
// The game's speed in percent, 100 unless the player's assist slows it: the
// game then runs fewer frames a second, each frame still the same frame.
extern int32_t PaceSpeedPercent;
// A game frame's time at that speed.
double PacedFrameMs();
// A slow refresh is made up by up to this many frames at once; a longer gap
// (a hidden tab, a stalled machine) is not made up.
constexpr int32_t MaxCatchUpFrames = 4;

struct FramePace {
    int32_t started;
    double lastMs; // the refresh before this one
    double owedMs; // time not yet turned into game frames
};

// Called by the page's refresh with the browser's clock in milliseconds.
// Returns how many game frames to run now, 0 to MaxCatchUpFrames; the first
// refresh runs one.
int32_t FramesDue(FramePace& pace, double nowMs);

// The pace of the game in its window, where presenting waits for the
// display's vertical blank: the clock it trusts is the moment each present
// comes back, that is the display's own refresh.
// - A display refreshing at 60 Hz (59.94 and 60.05 alike) gets one game
//   frame per refresh, so no picture is ever shown twice or passed over; the
//   game keeps the display's time.
// - Any other rate turns the time between presents into game frames through
//   FramesDue, so the game runs 60 frames a second and each picture stays
//   for whole refreshes. The time it is given is counted in whole measured
//   refreshes, so a present coming back a little early or late never gives
//   one refresh two frames and the next none.
// - Presents that keep coming back well before a refresh is due mean the
//   driver or the player refused to wait for the vertical blank: from then on
//   the limiter's sleep on the processor's clock sets the pace.
struct DisplayPace {
    FramePace frames;
    double quickMs;   // a present back sooner than this did not wait for the display
    double refreshMs; // the refresh period measured from the presents
    double lastMs;    // when the last present came back, 0 before the first
    double displayMs; // whole refreshes since the first present, in milliseconds
    int32_t quick;    // presents in a row that came back well before a refresh
    int32_t limiter;  // 1 once the limiter sets the pace
};

// Presents that came back in under half the reported refresh this many times
// in a row mean the vertical blank is not waited for. A driver filling its
// queue of pictures at the start lets a few through at once.
constexpr int32_t QuickPresentsForLimiter = 8;
// When the system does not say its rate, the quickest display there is.
constexpr double FastestDisplayHz = 240.0;
// A measured refresh this close to a game frame counts as 60 Hz.
constexpr double SixtyHzTolerance = 0.015;

// reportedHz is the display's rate as the system says it, 0 when it does not:
// the measuring starts from it (from 60 Hz without it).
DisplayPace StartDisplayPace(double reportedHz);
// Called as each present comes back, on the same clock every time, in
// milliseconds. Returns how many game frames to run before the next present:
// 0 keeps the picture on the display for one more refresh; of 2 or more only
// the last is shown.
int32_t FramesAfterPresent(DisplayPace& pace, double nowMs);
