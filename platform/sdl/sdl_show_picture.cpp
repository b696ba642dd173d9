// Showing the painted picture in the window through the window's own pixels,
// with no graphics driver: at 512 by 448 the frame is painted straight into
// them; in a bigger window it is painted aside and grown by whole pixels,
// and in a smaller one shrunk to fit.
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>

#include <cstring>

namespace {

SDL_Surface* Aside; // ARGB8888, 512 by 448
// The window's pixels whose bands were last made black: they stay black
// until the window's size changes and SDL gives it new pixels.
void* BandsCleared;
int BandsWidth, BandsHeight;

// Where the picture goes in a window w by h: the largest whole multiple of
// its size that fits, centred; in a window smaller than the picture, shrunk
// to fit.
SDL_Rect ShownArea(int w, int h)
{
    const int scale = SDL_min(w / ScreenWidth, h / ScreenHeight);
    if (scale >= 1)
        return {(w - ScreenWidth * scale) / 2, (h - ScreenHeight * scale) / 2, ScreenWidth * scale,
                ScreenHeight * scale};
    const double fit = SDL_min((double)w / ScreenWidth, (double)h / ScreenHeight);
    const int fw = (int)(ScreenWidth * fit);
    const int fh = (int)(ScreenHeight * fit);
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

// Pixels laid out as ours, the alpha byte aside: what X11 and most
// desktops give a window.
bool SameLayout(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// Each pixel of the picture becomes a k by k square of the window's.
void GrowWhole(SDL_Surface* window, const SDL_Rect& area, int k)
{
    for (int y = 0; y < ScreenHeight; y++) {
        const uint32_t* in = (const uint32_t*)((const uint8_t*)Aside->pixels + (size_t)y * Aside->pitch);
        uint8_t* firstRow = (uint8_t*)window->pixels + (size_t)(area.y + y * k) * window->pitch + area.x * 4;
        uint32_t* out = (uint32_t*)firstRow;
        if (k == 1) {
            std::memcpy(out, in, ScreenWidth * 4);
        } else if (k == 2) {
            for (int x = 0; x < ScreenWidth; x++) {
                const uint64_t pair = in[x] * 0x100000001ull;
                std::memcpy(out + 2 * x, &pair, 8);
            }
        } else {
            for (int x = 0; x < ScreenWidth; x++)
                for (int i = 0; i < k; i++) *out++ = in[x];
        }
        for (int i = 1; i < k; i++) std::memcpy(firstRow + (size_t)i * window->pitch, firstRow, (size_t)area.w * 4);
    }
}

// The bands of the window around the picture are black.
void ClearAround(SDL_Surface* window, const SDL_Rect& area)
{
    const SDL_Rect bands[4] = {{0, 0, window->w, area.y},
                               {0, area.y + area.h, window->w, window->h - area.y - area.h},
                               {0, area.y, area.x, area.h},
                               {area.x + area.w, area.y, window->w - area.x - area.w, area.h}};
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_FillRect(window, &band, black);
}

} // namespace

int OpenPicture()
{
    Aside = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Aside) return -1;
    SDL_SetSurfaceBlendMode(Aside, SDL_BLENDMODE_NONE);
    return 0;
}

void ShowPicture(SDL_Window* w)
{
    SDL_Surface* window = SDL_GetWindowSurface(w);
    if (!window || !Aside) return;
    const SDL_Rect area = ShownArea(window->w, window->h);
    const bool same = SameLayout(window);
    if (same && window->w == ScreenWidth && window->h == ScreenHeight) {
        PaintFrame((uint32_t*)window->pixels, window->pitch);
    } else {
        PaintFrame((uint32_t*)Aside->pixels, Aside->pitch);
        if (window->pixels != BandsCleared || window->w != BandsWidth || window->h != BandsHeight) {
            ClearAround(window, area);
            BandsCleared = window->pixels;
            BandsWidth = window->w;
            BandsHeight = window->h;
        }
        const int k = area.w / ScreenWidth;
        if (same && k >= 1 && area.w == ScreenWidth * k && area.h == ScreenHeight * k) {
            GrowWhole(window, area, k);
        } else {
            SDL_Rect to = area;
            SDL_BlitScaled(Aside, nullptr, window, &to);
        }
    }
    SDL_UpdateWindowSurface(w);
}

void ClosePicture()
{
    if (Aside) SDL_FreeSurface(Aside);
    Aside = nullptr;
    BandsCleared = nullptr;
    PaintRelease();
}
