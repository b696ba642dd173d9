// Showing the painted picture in the window through the window's own pixels,
// with no graphics driver: at 512 by 448 the frame is painted straight into
// them; in a bigger window it is painted aside and grown into them, or where
// the X server can grow it, painted into memory the server shares; in a
// smaller window it is shrunk to fit. Only the rows of the picture that
// changed since the last frame are grown and sent to the display; the black
// bands are made once for each size of the window. A frame that asks for the
// last frame's picture again is neither painted nor sent while the window
// still holds that picture.
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/picture_area.h"
#include "platform/repeated_picture.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

SDL_Surface* Aside;    // ARGB8888, 512 by 448: this frame's picture
SDL_Surface* Sent;     // the picture the window holds, to find the rows that changed
SDL_Surface* Enlarged; // for fill: the picture grown by whole pixels before the smooth rest
// The window's pixels (or the X server's picture) whose bands were last made
// black and that hold the whole picture: they stay so until the window's
// size changes and SDL gives it new pixels, or the display asks for them
// again.
const void* Whole;
int WholeWidth, WholeHeight;
PictureScaling Scaling = ScaleWhole;

// Pixels laid out as ours, the alpha byte aside: what X11 and most
// desktops give a window.
bool SameLayout(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

uint32_t* Row(SDL_Surface* s, int y) { return (uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch); }

// One row of the picture, each pixel K wide. With K known the compiler
// writes each pixel's K copies as one store.
template <int K>
void GrowRow(const uint32_t* in, uint32_t* out)
{
    for (int x = 0; x < ScreenWidth; x++)
        for (int i = 0; i < K; i++) out[x * K + i] = in[x];
}

void GrowRowBy(const uint32_t* in, uint32_t* out, int k)
{
    switch (k) {
    case 1: std::memcpy(out, in, ScreenWidth * 4); break;
    case 2: GrowRow<2>(in, out); break;
    case 3: GrowRow<3>(in, out); break;
    case 4: GrowRow<4>(in, out); break;
    default:
        for (int x = 0; x < ScreenWidth; x++)
            for (int i = 0; i < k; i++) *out++ = in[x];
    }
}

// The largest row grown by whole pixels that is streamed rather than copied.
constexpr int StreamedScale = 8;

// Copies a grown row to the window's pixels. Written with stores that go
// around the processor's cache where there are any: the window's pixels are
// not read back, and a 4K screen's worth a frame would only push out what is.
void StreamRow(uint8_t* to, const uint8_t* from, size_t bytes)
{
#ifdef __SSE2__
    if (((uintptr_t)to & 15) == 0 && bytes % 16 == 0) {
        for (size_t i = 0; i < bytes; i += 16)
            _mm_stream_si128((__m128i*)(to + i), _mm_load_si128((const __m128i*)(from + i)));
        return;
    }
#endif
    std::memcpy(to, from, bytes);
}

// The streamed rows are all in memory before the display is told of them.
void DrainStreamedRows()
{
#ifdef __SSE2__
    _mm_sfence();
#endif
}

// Row y of the picture becomes k rows of to, each pixel a k by k square:
// grown once where the cache holds it, then streamed k times.
void GrowInto(SDL_Surface* to, int left, int top, int y, int k)
{
    alignas(16) static uint32_t grown[ScreenWidth * StreamedScale];
    uint8_t* first = (uint8_t*)Row(to, top + y * k) + (size_t)left * 4;
    const size_t bytes = (size_t)ScreenWidth * k * 4;
    if (k > StreamedScale) {
        GrowRowBy(Row(Aside, y), (uint32_t*)first, k);
        for (int i = 1; i < k; i++) std::memcpy(first + (size_t)i * to->pitch, first, bytes);
        return;
    }
    GrowRowBy(Row(Aside, y), grown, k);
    for (int i = 0; i < k; i++) StreamRow(first + (size_t)i * to->pitch, (const uint8_t*)grown, bytes);
}

// The bands of the window around the picture are black.
void ClearAround(SDL_Surface* window, const PictureArea& area)
{
    const SDL_Rect bands[4] = {{0, 0, window->w, area.y},
                               {0, area.y + area.h, window->w, window->h - area.y - area.h},
                               {0, area.y, area.x, area.h},
                               {area.x + area.w, area.y, window->w - area.x - area.w, area.h}};
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_FillRect(window, &band, black);
}

// Whether row y differs from the one the window holds; the window is then
// given it.
bool RowChanged(int y)
{
    if (std::memcmp(Row(Aside, y), Row(Sent, y), ScreenWidth * 4) == 0) return false;
    std::memcpy(Row(Sent, y), Row(Aside, y), ScreenWidth * 4);
    return true;
}

// Whether row y of the picture painted for the X server differs from the one
// it holds.
bool ServerRowChanged(int y) { return std::memcmp(ServerPictureRow(y), ServerShownRow(y), ScreenWidth * 4) != 0; }

// Runs of rows of the picture that changed since the last frame (all of
// them when all), each as its first row and how many: at most every other
// row starts one. Each row is asked whether it changed, all or not.
struct RowRun {
    int first, count;
};
constexpr int MostRuns = ScreenHeight / 2 + 1;

int ChangedRuns(RowRun runs[MostRuns], bool all, bool (*changed)(int y))
{
    int count = 0;
    for (int y = 0; y < ScreenHeight; y++) {
        if (!changed(y) && !all) continue;
        if (count > 0 && runs[count - 1].first + runs[count - 1].count == y) runs[count - 1].count++;
        else runs[count++] = {y, 1};
    }
    return count;
}

// Grows the changed rows by whole pixels into the window, and sends each run
// of them to the display. With every row new, the whole window is sent.
void GrowChangedRows(SDL_Window* w, SDL_Surface* window, const PictureArea& area, bool all)
{
    RowRun runs[MostRuns];
    const int count = ChangedRuns(runs, all, RowChanged);
    SDL_Rect sent[MostRuns];
    for (int i = 0; i < count; i++) {
        for (int y = runs[i].first; y < runs[i].first + runs[i].count; y++)
            GrowInto(window, area.x, area.y, y, area.whole);
        sent[i] = {area.x, area.y + runs[i].first * area.whole, area.w, runs[i].count * area.whole};
    }
    DrainStreamedRows();
    if (all) SDL_UpdateWindowSurface(w);
    else if (count > 0) SDL_UpdateWindowSurfaceRects(w, sent, count);
}

// Hands the rows that changed to the X server, which grows them into the
// window.
void ServerGrowsChangedRows(const PictureArea& area, int width, int height, bool all)
{
    if (all) ServerClearAround(area, width, height);
    RowRun runs[MostRuns];
    const int count = ChangedRuns(runs, all, ServerRowChanged);
    for (int i = 0; i < count; i++) ServerShowRows(area, runs[i].first, runs[i].count);
    ServerFinishFrame();
}

// Whether the window's whole picture and bands must be made again: it is new
// to them, its size changed, or the display lost them.
bool AllAnew(const void* through, int width, int height)
{
    const bool all = through != Whole || width != WholeWidth || height != WholeHeight;
    Whole = through;
    WholeWidth = width;
    WholeHeight = height;
    return all;
}

// Fill: the changed rows grown by whole pixels aside, then the whole picture
// grown smoothly the rest of the way into the window.
void FillChanged(SDL_Window* w, SDL_Surface* window, const PictureArea& area, bool all)
{
    const int k = area.whole;
    // Laid out as the window's pixels: the smooth step copies between the two.
    const Uint32 layout = window->format->format;
    if (!Enlarged || Enlarged->w != ScreenWidth * k || Enlarged->format->format != layout) {
        if (Enlarged) SDL_FreeSurface(Enlarged);
        Enlarged = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth * k, ScreenHeight * k, 32, layout);
        if (!Enlarged) return;
        all = true;
    }
    bool changed = all;
    for (int y = 0; y < ScreenHeight; y++)
        if (RowChanged(y) || all) {
            GrowInto(Enlarged, 0, 0, y, k);
            changed = true;
        }
    if (!changed) return;
    DrainStreamedRows();
    SDL_Rect to{area.x, area.y, area.w, area.h};
    SDL_SoftStretchLinear(Enlarged, nullptr, window, &to);
    if (all) SDL_UpdateWindowSurface(w);
    else SDL_UpdateWindowSurfaceRects(w, &to, 1);
}

} // namespace

int OpenPicture()
{
    Aside = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    Sent = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Aside || !Sent) return -1;
    SDL_SetSurfaceBlendMode(Aside, SDL_BLENDMODE_NONE);
    return 0;
}

void ScalePicture(PictureScaling scaling)
{
    Scaling = scaling;
    Whole = nullptr;
}

void ShowWholePictureNext() { Whole = nullptr; }

void ShowPicture(SDL_Window* w)
{
    if (!Aside) return;
    // Asked every frame, so that what it keeps is always the last frame's.
    const bool repeated = SamePictureAsLast();
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    const PictureArea grown = PictureAreaIn(width, height, Scaling);
    if (grown.whole >= 2 && grown.w == ScreenWidth * grown.whole && ServerGrowsPicture(w)) {
        const bool all = AllAnew(ServerPictureMemory(), width, height);
        if (repeated && !all) return;
        PaintFrame(ServerPictureRow(0), ScreenWidth * 4);
        ServerGrowsChangedRows(grown, width, height, all);
        return;
    }
    SDL_Surface* window = SDL_GetWindowSurface(w);
    if (!window) return;
    const bool all = AllAnew(window->pixels, window->w, window->h);
    if (repeated && !all) return;
    const bool same = SameLayout(window);
    if (same && window->w == ScreenWidth && window->h == ScreenHeight) {
        PaintFrame((uint32_t*)window->pixels, window->pitch);
        SDL_UpdateWindowSurface(w);
        return;
    }
    const PictureArea area = PictureAreaIn(window->w, window->h, Scaling);
    PaintFrame((uint32_t*)Aside->pixels, Aside->pitch);
    if (all) ClearAround(window, area);
    if (same && area.whole >= 1 && area.w == ScreenWidth * area.whole) {
        GrowChangedRows(w, window, area, all);
    } else if (same && area.whole >= 1) {
        FillChanged(w, window, area, all);
    } else {
        SDL_Rect to{area.x, area.y, area.w, area.h};
        SDL_BlitScaled(Aside, nullptr, window, &to);
        SDL_UpdateWindowSurface(w);
    }
}

void ClosePicture()
{
    for (SDL_Surface** s : {&Aside, &Sent, &Enlarged}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
    Whole = nullptr;
    ForgetLastPicture();
    CloseServerPicture();
    PaintRelease();
}
