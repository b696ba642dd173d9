/*
 * Keeps the painted picture in a streaming texture and scales it to the output. UploadPicture
 * repaints that texture, and DrawPicture can then be called repeatedly without painting again. A
 * fill beyond a whole multiple goes through a second texture, made when first needed and remade
 * when the multiple changes. OpenRendererPicture must succeed before the other calls.
 */
#include "platform/render_picture.h"

#include "platform/kit_tables.h"
#include "platform/paint.h"

#include <SDL.h>

namespace {

// The fill picture's first step, kept while the whole multiple stays the same;
// without target textures the picture is grown smoothly in one step.
SDL_Texture* Enlarged(RendererPicture& shown, int by)
{
    // After a failed creation enlarged is null, so the next call tries again.
    if (shown.enlarged && shown.enlargedBy == by) return shown.enlarged;
    if (shown.enlarged) SDL_DestroyTexture(shown.enlarged);
    shown.enlarged = SDL_CreateTexture(shown.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       ScreenWidth * by, ScreenHeight * by);
    shown.enlargedBy = by;
    if (shown.enlarged) SDL_SetTextureScaleMode(shown.enlarged, SDL_ScaleModeLinear);
    return shown.enlarged;
}

} // namespace

bool OpenRendererPicture(RendererPicture& shown, SDL_Renderer* renderer)
{
    shown = RendererPicture{renderer, nullptr, nullptr, 0};
    shown.picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!shown.picture) return false;
    SDL_SetTextureScaleMode(shown.picture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(shown.picture, SDL_BLENDMODE_NONE);
    return true;
}

void UploadPicture(RendererPicture& shown)
{
    void* pixels = nullptr;
    int pitch = 0;
    // When the lock fails, nothing is painted for this frame.
    if (SDL_LockTexture(shown.picture, nullptr, &pixels, &pitch) != 0) return;
    PaintFrame((uint32_t*)pixels, pitch);
    SDL_UnlockTexture(shown.picture);
}

void DrawPicture(RendererPicture& shown, PictureScaling scaling)
{
    SDL_Renderer* r = shown.renderer;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const PictureArea area = PictureAreaIn(w, h, scaling);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect to{area.x, area.y, area.w, area.h};
    // True when filling goes past the whole multiple. An output of 1920 by 1080 gives whole 2 and
    // a width of 1234, not 1024, so the picture goes through a 1024 by 896 step.
    const bool rest = area.whole >= 1 && area.w != ScreenWidth * area.whole;
    SDL_Texture* enlarged = rest && area.whole > 1 ? Enlarged(shown, area.whole) : nullptr;
    if (enlarged && SDL_SetRenderTarget(r, enlarged) == 0) {
        SDL_RenderCopy(r, shown.picture, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, enlarged, nullptr, &to);
        return;
    }
    // Reached for exact multiples, shrinking, a multiple of 1, or when the enlarged texture cannot
    // be used.
    SDL_SetTextureScaleMode(shown.picture, rest ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(r, shown.picture, nullptr, &to);
}

void CloseRendererPicture(RendererPicture& shown)
{
    if (shown.enlarged) SDL_DestroyTexture(shown.enlarged);
    if (shown.picture) SDL_DestroyTexture(shown.picture);
    shown = RendererPicture{};
}
