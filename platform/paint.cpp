#include "platform/paint.h"

#include "platform/kit_tables.h"
#include "platform/outlined_text.h"
#include "platform/raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A stretch of solid pixels in one row of a picture.
struct Run {
    uint16_t x;
    uint16_t length;
};

// The solid runs of a picture, row by row: row r's runs are
// runs[rowStart[r]] up to runs[rowStart[r + 1]].
struct RunList {
    std::vector<uint32_t> rowStart;
    std::vector<Run> runs;
    bool solid; // one run the whole width in every row
};

// A picture as the blitter reads it.
struct Source {
    const uint32_t* pixels;
    int pitch; // in pixels
    int w, h;
    const RunList* runs;
};

SDL_Surface* SheetPixels[MaxSheets]; // ARGB8888
bool SheetTried[MaxSheets];
// Whether every pixel of the sheet is fully clear or fully solid.
bool SheetBilevel[MaxSheets];
RunList ImageRuns[MaxImages];

// Rendered texts, kept while they stay the same from frame to frame.
struct TextEntry {
    int font;
    uint32_t colour;
    char text[128];
    SDL_Surface* surface; // ARGB8888, always bilevel
    RunList runs;
    uint32_t lastUsed;
};
constexpr int TextCacheSize = 64;
TextEntry TextCache[TextCacheSize];
uint32_t PaintClock;

// Calls that are not pixel art at whole scales go through SDL's own
// software renderer, drawing onto the same picture.
SDL_Surface* FallbackSurface;
SDL_Renderer* FallbackRenderer;

void BuildRuns(const uint32_t* pixels, int pitch, int w, int h, RunList& out)
{
    out.rowStart.assign(1, 0);
    out.runs.clear();
    out.solid = true;
    for (int y = 0; y < h; y++) {
        const uint32_t* row = pixels + (size_t)y * pitch;
        for (int x = 0; x < w;) {
            if (row[x] >> 24 != 0xFF) {
                x++;
                continue;
            }
            const int start = x;
            while (x < w && row[x] >> 24 == 0xFF) x++;
            out.runs.push_back({(uint16_t)start, (uint16_t)(x - start)});
        }
        out.solid = out.solid && out.runs.size() == out.rowStart.back() + 1 && out.runs.back().length == w;
        out.rowStart.push_back((uint32_t)out.runs.size());
    }
}

bool IsBilevel(const SDL_Surface* s)
{
    for (int y = 0; y < s->h; y++) {
        const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            const uint32_t a = row[x] >> 24;
            if (a != 0 && a != 0xFF) return false;
        }
    }
    return true;
}

SDL_Surface* Sheet(int sheet)
{
    if (!SheetTried[sheet]) {
        SheetTried[sheet] = true;
        SDL_Surface* loaded = IMG_Load(Sheets[sheet].path);
        if (loaded) {
            SheetPixels[sheet] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (SheetPixels[sheet]) SheetBilevel[sheet] = IsBilevel(SheetPixels[sheet]);
    }
    return SheetPixels[sheet];
}

struct Target {
    uint32_t* pixels;
    int pitch; // in pixels
};

enum class Blend {
    Copy,  // every pixel as it is, clear ones too
    Solid, // the solid pixels
    Faded, // the solid pixels mixed with what is under them
};

// The mix SDL's blitter makes of a solid pixel at opacity a over another:
// each channel c + d becomes c * a / 255 + d * (255 - a) / 255.
struct FadeTables {
    uint8_t source[256];
    uint8_t under[256];
    uint32_t alpha;
};

void MakeFadeTables(int a, FadeTables& t)
{
    for (int v = 0; v < 256; v++) {
        t.source[v] = (uint8_t)(v * a / 255);
        t.under[v] = (uint8_t)((255 - a) * v / 255);
    }
    t.alpha = (uint32_t)a;
}

inline uint32_t Fade(uint32_t src, uint32_t dst, const FadeTables& t)
{
    const uint32_t a = t.alpha + t.under[dst >> 24];
    const uint32_t r = t.source[(src >> 16) & 0xFF] + t.under[(dst >> 16) & 0xFF];
    const uint32_t g = t.source[(src >> 8) & 0xFF] + t.under[(dst >> 8) & 0xFF];
    const uint32_t b = t.source[src & 0xFF] + t.under[dst & 0xFF];
    return a << 24 | r << 16 | g << 8 | b;
}

// Nearly everything is drawn at twice its size: each pixel of the source
// from in on a pair of pixels of out[x .. to), in each of the rows (pitch
// pixels apart); skip says the span starts on a pair's second pixel.
void PairsOf(uint32_t* out, int rows, size_t pitch, const uint32_t* in, int x, int to, bool skip)
{
    if (skip) {
        for (int r = 0; r < rows; r++) out[r * pitch + x] = *in;
        x++;
        in++;
    }
#ifdef __SSE2__
    // Four source pixels become two stores of four.
    for (; x + 7 < to; x += 8, in += 4) {
        const __m128i p = _mm_loadu_si128((const __m128i*)in);
        const __m128i low = _mm_unpacklo_epi32(p, p);
        const __m128i high = _mm_unpackhi_epi32(p, p);
        for (int r = 0; r < rows; r++) {
            uint32_t* o = out + r * pitch + x;
            _mm_storeu_si128((__m128i*)o, low);
            _mm_storeu_si128((__m128i*)(o + 4), high);
        }
    }
#endif
    for (; x + 1 < to; x += 2, in++) {
        const uint64_t pair = *in * 0x100000001ull;
        for (int r = 0; r < rows; r++) std::memcpy(out + r * pitch + x, &pair, 8);
    }
    if (x < to)
        for (int r = 0; r < rows; r++) out[r * pitch + x] = *in;
}

// Writes out[from .. to) from the source row, each source pixel k wide, in
// each of the rows (pitch pixels apart); column x0 of the target is the
// picture's left edge.
void SpanOf(uint32_t* out, int rows, size_t pitch, const uint32_t* row, int w, int x0, int k, bool mirror, int from,
            int to, Blend blend, const FadeTables& fade)
{
    if (k == 2 && !mirror && blend != Blend::Faded)
        return PairsOf(out, rows, pitch, row + (from - x0) / 2, from, to, (from - x0) % 2 != 0);
    int col = (from - x0) / k;
    int left = k - (from - x0) % k;
    for (int x = from; x < to; col++, left = k) {
        const uint32_t p = row[mirror ? w - 1 - col : col];
        const int end = x + left < to ? x + left : to;
        if (blend == Blend::Faded)
            for (; x < end; x++) out[x] = Fade(p, out[x], fade);
        else
            for (; x < end; x++) out[x] = p;
    }
    for (int r = 1; r < rows; r++) std::memcpy(out + r * pitch + from, out + from, (size_t)(to - from) * 4);
}

// Draws the source at (x0, y0), kx by ky times its size, clipped to the
// picture: the work of SDL's scaled, flipped and blended copies, for
// pictures whose pixels are fully clear or fully solid.
void Blit(Target t, const Source& s, int x0, int y0, int kx, int ky, bool mirror, Blend blend, int opacity)
{
    const int xBegin = x0 > 0 ? x0 : 0;
    const int yBegin = y0 > 0 ? y0 : 0;
    const long xEnd = x0 + (long)s.w * kx < ScreenWidth ? x0 + (long)s.w * kx : ScreenWidth;
    const long yEnd = y0 + (long)s.h * ky < ScreenHeight ? y0 + (long)s.h * ky : ScreenHeight;
    if (xBegin >= xEnd || yBegin >= yEnd) return;
    FadeTables fade{};
    if (blend == Blend::Faded) MakeFadeTables(opacity, fade);
    for (int y = yBegin; y < yEnd;) {
        const int sy = (y - y0) / ky;
        const int rowEnd = y0 + (sy + 1) * ky < yEnd ? y0 + (sy + 1) * ky : (int)yEnd;
        const uint32_t* row = s.pixels + (size_t)sy * s.pitch;
        uint32_t* first = t.pixels + (size_t)y * t.pitch;
        if (blend == Blend::Copy) {
            SpanOf(first, rowEnd - y, t.pitch, row, s.w, x0, kx, mirror, xBegin, (int)xEnd, blend, fade);
            y = rowEnd;
            continue;
        }
        for (uint32_t i = s.runs->rowStart[sy]; i < s.runs->rowStart[sy + 1]; i++) {
            const Run& run = s.runs->runs[i];
            const int left = mirror ? s.w - run.x - run.length : run.x;
            long from = x0 + (long)left * kx;
            long to = from + (long)run.length * kx;
            if (from < xBegin) from = xBegin;
            if (to > xEnd) to = xEnd;
            if (from >= to) continue;
            // A faded row depends on what is under it, so each is mixed
            // afresh; a solid span is the same in each of its rows.
            if (blend == Blend::Faded)
                for (int yy = y; yy < rowEnd; yy++)
                    SpanOf(t.pixels + (size_t)yy * t.pitch, 1, t.pitch, row, s.w, x0, kx, mirror, (int)from, (int)to,
                           blend, fade);
            else SpanOf(first, rowEnd - y, t.pitch, row, s.w, x0, kx, mirror, (int)from, (int)to, blend, fade);
        }
        y = rowEnd;
    }
}

// A whole positive scale the blitter can draw, or 0.
int WholeScale(double scale) { return scale >= 1 && scale <= 64 && scale == (double)(int)scale ? (int)scale : 0; }

SDL_Renderer* Fallback(Target t)
{
    if (FallbackSurface && FallbackSurface->pixels == t.pixels && FallbackSurface->pitch == t.pitch * 4)
        return FallbackRenderer;
    // Its textures die with the renderer that made them.
    RasterRelease();
    if (FallbackRenderer) SDL_DestroyRenderer(FallbackRenderer);
    if (FallbackSurface) SDL_FreeSurface(FallbackSurface);
    FallbackSurface = SDL_CreateRGBSurfaceWithFormatFrom(t.pixels, ScreenWidth, ScreenHeight, 32, t.pitch * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    FallbackRenderer = FallbackSurface ? SDL_CreateSoftwareRenderer(FallbackSurface) : nullptr;
    return FallbackRenderer;
}

void DrawThroughRenderer(Target t, const KitCall& c)
{
    SDL_Renderer* r = Fallback(t);
    if (!r) return;
    RasterCall(r, c);
    SDL_RenderFlush(r);
}

// The image's pixels and runs, loaded and cut at its first use; nullptr
// when its sheet cannot be loaded.
const RunList* ImageRunsOf(int image, const uint32_t*& pixels, int& pitch)
{
    const ImageEntry& e = Images[image - 1];
    SDL_Surface* sheet = Sheet(e.sheet);
    if (!sheet) return nullptr;
    pitch = sheet->pitch / 4;
    pixels = (const uint32_t*)sheet->pixels + (size_t)e.sy * pitch + e.sx;
    RunList& runs = ImageRuns[image - 1];
    if (runs.rowStart.empty()) BuildRuns(pixels, pitch, e.w, e.h, runs);
    return &runs;
}

// Where SDL puts a picture: the centre in float, the corner cut towards zero.
SDL_Rect DrawnRect(const KitCall& c)
{
    const ImageEntry& image = Images[c.handle - 1];
    const float w = (float)(image.w * c.scale);
    const float h = (float)(image.h * c.scale);
    return {(int)((float)c.x - w / 2), (int)((float)c.y - h / 2), (int)w, (int)h};
}

void PaintImage(Target t, const KitCall& c)
{
    const ImageEntry& image = Images[c.handle - 1];
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    const RunList* runs = ImageRunsOf(c.handle, pixels, pitch);
    if (!runs) return;
    const int k = WholeScale(c.scale);
    const bool blended = c.transparent || c.opacity < 255;
    if (c.angle != 0 || k == 0 || (blended && !SheetBilevel[image.sheet])) return DrawThroughRenderer(t, c);
    if (blended && c.opacity == 0) return;
    const SDL_Rect at = DrawnRect(c);
    const Blend blend = !blended ? Blend::Copy : c.opacity < 255 ? Blend::Faded : Blend::Solid;
    Blit(t, {pixels, pitch, image.w, image.h, runs}, at.x, at.y, k, k, c.mirror != 0, blend, c.opacity);
}

// The part of the screen a call hides whole: an image with every pixel
// solid, at a whole scale, unturned and at full opacity.
bool Hides(const KitCall& c, SDL_Rect& r)
{
    if (c.op != OpDraw || c.angle != 0 || c.opacity != 255 || !WholeScale(c.scale)) return false;
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    const RunList* runs = ImageRunsOf(c.handle, pixels, pitch);
    if (!runs || !runs->solid) return false;
    const SDL_Rect drawn = DrawnRect(c);
    const SDL_Rect screen = {0, 0, ScreenWidth, ScreenHeight};
    return SDL_IntersectRect(&drawn, &screen, &r);
}

// Whether the rectangles together hide the whole screen: every band of rows
// between their edges is spanned from the left edge to the right.
bool HideAll(const SDL_Rect* rects, int n)
{
    int edges[10] = {0, ScreenHeight};
    int edgeCount = 2;
    for (int i = 0; i < n; i++) {
        edges[edgeCount++] = rects[i].y;
        edges[edgeCount++] = rects[i].y + rects[i].h;
    }
    std::sort(edges, edges + edgeCount);
    for (int e = 0; e + 1 < edgeCount; e++) {
        if (edges[e] == edges[e + 1]) continue;
        int reached = 0;
        // A span that starts within what is covered so far pushes it on.
        for (bool grew = true; grew && reached < ScreenWidth;) {
            grew = false;
            for (int i = 0; i < n; i++) {
                const SDL_Rect& r = rects[i];
                const bool spansBand = r.y <= edges[e] && r.y + r.h >= edges[e + 1];
                if (spansBand && r.x <= reached && r.x + r.w > reached) {
                    reached = r.x + r.w;
                    grew = true;
                }
            }
        }
        if (reached < ScreenWidth) return false;
    }
    return true;
}

// The frame's first pictures usually are its backdrop, hiding every pixel;
// then filling the picture with black first would be wasted.
bool BackdropHidesAll()
{
    SDL_Rect rects[4];
    int n = 0;
    for (int i = 0; i < Frame.count && n < 4; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op != OpDraw && c.op != OpText) continue;
        if (!Hides(c, rects[n])) break;
        n++;
    }
    return n > 0 && HideAll(rects, n);
}

TextEntry* RenderText(TTF_Font* face, int font, uint32_t colour, const char* text)
{
    if (std::strlen(text) >= sizeof TextCache[0].text) return nullptr;
    TextEntry* oldest = &TextCache[0];
    PaintClock++;
    for (TextEntry& e : TextCache) {
        if (e.surface && e.font == font && e.colour == colour && std::strcmp(e.text, text) == 0) {
            e.lastUsed = PaintClock;
            return &e;
        }
        if (e.lastUsed < oldest->lastUsed) oldest = &e;
    }
    const SDL_Color c = {(Uint8)(colour >> 16), (Uint8)(colour >> 8), (Uint8)colour, 255};
    SDL_Surface* surface = RenderOutlinedText(face, text, c);
    if (!surface) return nullptr;
    if (oldest->surface) SDL_FreeSurface(oldest->surface);
    oldest->font = font;
    oldest->colour = colour;
    std::snprintf(oldest->text, sizeof oldest->text, "%s", text);
    oldest->surface = surface;
    oldest->lastUsed = PaintClock;
    BuildRuns((const uint32_t*)surface->pixels, surface->pitch / 4, surface->w, surface->h, oldest->runs);
    return oldest;
}

// Texts longer than the cache holds, and texts at scales that are not whole,
// are left to the renderer.
void PaintText(Target t, const KitCall& c, int font, const char* text)
{
    TTF_Font* face = FontFace(font);
    if (!face || !text[0]) return;
    const int kx = WholeScale(c.scale);
    const int ky = WholeScale(c.scaleY);
    TextEntry* e = kx && ky ? RenderText(face, font, c.colour, text) : nullptr;
    if (!e) return DrawThroughRenderer(t, c);
    if (c.opacity == 0) return;
    const SDL_Surface* s = e->surface;
    Blit(t, {(const uint32_t*)s->pixels, s->pitch / 4, s->w, s->h, &e->runs}, (int)(float)c.x - kx * TextOutline,
         (int)(float)c.y - ky * TextOutline, kx, ky, false, c.opacity < 255 ? Blend::Faded : Blend::Solid, c.opacity);
}

} // namespace

void PaintFrame(uint32_t* pixels, int pitch)
{
    const Target t = {pixels, pitch / 4};
    if (!BackdropHidesAll())
        for (int y = 0; y < ScreenHeight; y++) std::fill_n(t.pixels + (size_t)y * t.pitch, ScreenWidth, 0xFF000000u);
    int debugLine = 0;
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op == OpDraw) PaintImage(t, c);
        if (c.op == OpText) PaintText(t, c, c.handle, RecordedText(c));
        if (c.op == OpDebug) PaintText(t, DebugLineCall(c, debugLine++), 0, RecordedText(c));
    }
}

void PaintRelease()
{
    for (int i = 0; i < MaxSheets; i++) {
        if (SheetPixels[i]) SDL_FreeSurface(SheetPixels[i]);
        SheetPixels[i] = nullptr;
        SheetTried[i] = false;
    }
    for (RunList& runs : ImageRuns) runs = RunList{};
    for (TextEntry& e : TextCache) {
        if (e.surface) SDL_FreeSurface(e.surface);
        e = TextEntry{};
    }
    RasterRelease();
    if (FallbackRenderer) SDL_DestroyRenderer(FallbackRenderer);
    if (FallbackSurface) SDL_FreeSurface(FallbackSurface);
    FallbackRenderer = nullptr;
    FallbackSurface = nullptr;
}
