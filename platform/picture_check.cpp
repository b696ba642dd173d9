// Whether a picture will load, found out when the game asks for it: a
// missing, cut-short or garbled file is refused then, in the window and in
// the sim alike, and named once, rather than drawn as nothing frame after
// frame.
#include "platform/file_calls.h"
#include "platform/kit_tables.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

const char* PictureFault(const char* path, int& width, int& height)
{
    if (const int fault = FileThere(path)) return std::strerror(fault);
    if (!ReadPngSize(path, width, height)) return "not a PNG picture";
    SDL_Surface* picture = IMG_Load(path);
    if (!picture) return IMG_GetError();
    const bool sameSize = picture->w == width && picture->h == height;
    SDL_FreeSurface(picture);
    return sameSize ? nullptr : "its size changed while it was read";
}
