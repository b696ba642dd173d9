// Our own drawing of the frame record: every picture and text of the game is
// pixel art at whole scales with see-through pixels that are either fully
// clear or fully solid, so it is copied in runs straight into a 32-bit
// picture, and the frame costs little more than writing its pixels once.
// The picture is the one raster.cpp's SDL renderer makes, pixel for pixel; a
// call it cannot draw that way (turned, or at a scale that is not whole) is
// handed to that renderer.
#pragma once

#include <cstdint>

// Draws the current frame record, and any debug lines, into a 512 by 448
// picture in SDL's ARGB8888 layout (the alpha byte may be ignored by what
// shows it), after filling it with black. pitch is in bytes.
void PaintFrame(uint32_t* pixels, int pitch);
// Frees every picture, run list, font and text kept for painting.
void PaintRelease();
