// Where the 512 by 448 picture goes on a screen or in a window of any size,
// for both ways of showing it: painted into the window's pixels by the
// processor, or handed to a graphics renderer.
#pragma once

// How the player likes the picture grown.
enum PictureScaling {
    // By the largest whole multiple that fits: every pixel of the picture
    // the same square of the screen's.
    ScaleWhole,
    // As large as keeps its shape: grown by the largest whole multiple that
    // fits with every pixel a square, and the rest of the way smoothly.
    ScaleFill,
    // Whole multiples where they reach at least twice the picture's size,
    // else filling: a 720p or 768p screen is filled, a 1080p one sharp.
    ScaleAuto,
};

struct PictureArea {
    int x, y, w, h; // centred, with black bands around
    int whole;      // the whole multiple the picture is first grown by; 0 when it is shrunk to fit
};

PictureArea PictureAreaIn(int width, int height, PictureScaling scaling);
