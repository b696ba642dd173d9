// Turns the record of a frame's calls into pixels with an SDL renderer: the
// window does it at every present, the sim when it takes a screenshot.
#pragma once

struct SDL_Renderer;

// Draws the current frame record, and any debug lines, onto the renderer's
// target, which is cleared to black first.
void RasterFrame(SDL_Renderer* renderer);
// Frees every texture and font opened for the renderer.
void RasterRelease();
