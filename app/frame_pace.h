// The pace of the game in a web page: the browser calls the page once per
// display refresh, 60, 75, 120 or 144 times a second or slower, and the game
// still steps exactly 60 frames a second.
#pragma once

#include <cstdint>

constexpr double GameFrameMs = 1000.0 / 60.0;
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
