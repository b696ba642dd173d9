// Whether a picture will load, found out when the game asks for it: a
// missing, cut-short or garbled file is refused then, in the window and in
// the sim alike, and named once, rather than drawn as nothing frame after
// frame.
#include "platform/kit_tables.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

const char* PictureFault(const char* path, int& width, int& height)
{
    struct stat info;
    if (stat(path, &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!ReadPngSize(path, width, height)) return "not a PNG picture";
    SDL_Surface* picture = IMG_Load(path);
    if (!picture) return IMG_GetError();
    const bool sameSize = picture->w == width && picture->h == height;
    SDL_FreeSurface(picture);
    return sameSize ? nullptr : "its size changed while it was read";
}
