// The picture as a window must show it, whichever way it is grown there: the
// painter's 512 by 448 picture, every pixel a whole square, centred in black
// bands. And the steps the window tests share: the game's one window, and a
// tap of the start key.
#pragma once

#include "platform/kit_tables.h"
#include "platform/picture_area.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// "" when shown (width by height pixels, rows pitch bytes apart) is the
// painted picture grown by whole pixels in black bands, else the first pixel
// that is not.
inline std::string GrownDifference(const void* shown, int pitch, int width, int height,
                                   const std::vector<uint32_t>& painted)
{
    const PictureArea a = PictureAreaIn(width, height, ScaleWhole);
    for (int y = 0; y < height; y++) {
        const uint32_t* row = (const uint32_t*)((const uint8_t*)shown + (size_t)y * pitch);
        for (int x = 0; x < width; x++) {
            const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
            const uint32_t want =
                inside ? painted[(size_t)(y - a.y) / a.whole * ScreenWidth + (x - a.x) / a.whole] & 0xFFFFFF : 0;
            const uint32_t got = row[x] & 0xFFFFFF;
            if (want == got) continue;
            char text[120];
            std::snprintf(text, sizeof text, "in %dx%d at (%d, %d): shown %06X, painted %06X", width, height, x, y, got,
                          want);
            return text;
        }
    }
    return "";
}

inline SDL_Window* TheWindow()
{
    for (Uint32 id = 1; id < 256; id++)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Start pressed and let go, as the next messages the window reads.
inline void TapStart()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}
