// Turns the record of a frame's calls into pixels with an SDL renderer. It is
// the picture paint.cpp's own drawing must match, and that drawing hands it
// the calls it cannot draw itself.
#pragma once

#include "platform/kit_tables.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

// Draws the current frame record, and any debug lines, onto the renderer's
// target, which is cleared to black first.
void RasterFrame(SDL_Renderer* renderer);
// Draws one picture or text call onto the renderer's target.
void RasterCall(SDL_Renderer* renderer, const KitCall& c);
// A debug line as the text call that draws it: line n from the top.
KitCall DebugLineCall(const KitCall& c, int line);
// The face of a font handle, opened on first use; 0 is the debug lines' face.
TTF_Font* FontFace(int font);
// Frees every texture and font opened for the renderer.
void RasterRelease();
