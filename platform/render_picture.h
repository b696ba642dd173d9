// Showing the painted picture through a graphics renderer: the painter paints
// into a 512 by 448 texture (one upload a frame), and the renderer grows it
// by whole pixels into the middle of black bands. Presenting is left to the
// caller, so the same drawing can be read back.
#pragma once

#include "platform/picture_area.h"

struct SDL_Renderer;
struct SDL_Texture;

struct RendererPicture {
    SDL_Renderer* renderer;
    SDL_Texture* picture;  // what the painter paints, grown square by square
    SDL_Texture* enlarged; // for fill: the picture grown by whole pixels, then smoothly the rest of the way
    int enlargedBy;
};

// false, with SDL's error, when the renderer cannot hold the picture.
bool OpenRendererPicture(RendererPicture& shown, SDL_Renderer* renderer);
// Paints the current frame record into the picture.
void UploadPicture(RendererPicture& shown);
// Draws the picture last uploaded over the whole of the renderer's output.
void DrawPicture(RendererPicture& shown, PictureScaling scaling);
// Frees the textures; the renderer stays the caller's.
void CloseRendererPicture(RendererPicture& shown);
