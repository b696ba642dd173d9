#include "platform/outlined_text.h"

namespace {

bool Solid(const SDL_Surface* s, int x, int y)
{
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
    return row[x] >> 24 == 0xFF;
}

// A clear pixel touching a glyph pixel, along a side or at a corner.
bool Touches(const SDL_Surface* glyphs, int x, int y)
{
    for (int dy = -TextOutline; dy <= TextOutline; dy++)
        for (int dx = -TextOutline; dx <= TextOutline; dx++)
            if (Solid(glyphs, x + dx, y + dy)) return true;
    return false;
}

} // namespace

SDL_Surface* RenderOutlinedText(TTF_Font* face, const char* text, SDL_Color colour)
{
    SDL_Surface* solid = TTF_RenderUTF8_Solid(face, text, colour);
    if (!solid) return nullptr;
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(solid, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(solid);
    if (!glyphs) return nullptr;
    const int w = glyphs->w + 2 * TextOutline, h = glyphs->h + 2 * TextOutline;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        for (int y = 0; y < h; y++) {
            uint32_t* row = (uint32_t*)((uint8_t*)out->pixels + (size_t)y * out->pitch);
            for (int x = 0; x < w; x++) {
                const int gx = x - TextOutline, gy = y - TextOutline;
                // The glyphs' row is looked up only inside the glyphs: the
                // outline's rows lie above and below them.
                if (Solid(glyphs, gx, gy))
                    row[x] = ((const uint32_t*)((const uint8_t*)glyphs->pixels + (size_t)gy * glyphs->pitch))[gx];
                else row[x] = Touches(glyphs, gx, gy) ? TextOutlineColour : 0;
            }
        }
    }
    SDL_FreeSurface(glyphs);
    return out;
}
