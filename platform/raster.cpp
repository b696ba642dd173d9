/*
 * Replays the frame record in order through an SDL renderer. Pictures are cut from sheet textures
 * loaded on first use, and texts come from a small cache of rendered strings. RasterFrame clears
 * the target and passes the calls to RasterCall, turning debug lines into text calls on the way.
 * Textures are dropped when a different renderer is passed in, while fonts do not depend on it and
 * stay open until RasterRelease.
 */
#include "platform/raster.h"

#include "platform/kit_tables.h"
#include "platform/outlined_text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {

SDL_Texture* SheetTextures[MaxSheets];
// Set before the load, so a sheet that fails is not read again on every call; ReleaseTextures
// clears it.
bool SheetTried[MaxSheets];
TTF_Font* FontFaces[MaxFonts];
bool FontTried[MaxFonts];
bool FontShared[MaxFonts]; // the face is another handle's
TTF_Font* DebugFace;

// Rendered texts, reused while they stay the same from frame to frame.
struct TextEntry {
    int font;
    uint32_t colour;
    char text[128];
    SDL_Texture* texture;
    int w, h;
    uint32_t lastUsed;
};
constexpr int TextCacheSize = 64;
TextEntry TextCache[TextCacheSize];
uint32_t RasterClock;
// The renderer the textures above were made for.
SDL_Renderer* TextureOwner;

void ReleaseTextures()
{
    for (int i = 0; i < MaxSheets; i++) {
        if (SheetTextures[i]) SDL_DestroyTexture(SheetTextures[i]);
        SheetTextures[i] = nullptr;
        SheetTried[i] = false;
    }
    for (TextEntry& e : TextCache) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = TextEntry{};
    }
    TextureOwner = nullptr;
}

SDL_Texture* SheetTexture(SDL_Renderer* r, int sheet)
{
    if (!SheetTried[sheet]) {
        SheetTried[sheet] = true;
        SheetTextures[sheet] = IMG_LoadTexture(r, Sheets[sheet].path);
    }
    return SheetTextures[sheet];
}

// The cache owns the texture returned for a text of up to 127 bytes; a longer one belongs to the
// caller, who must destroy it. On null, w and h may be unset.
SDL_Texture* RenderText(SDL_Renderer* r, TTF_Font* face, int font, uint32_t colour, const char* text, int& w, int& h)
{
    const bool cacheable = std::strlen(text) < sizeof TextCache[0].text;
    TextEntry* oldest = &TextCache[0];
    RasterClock++;
    // One pass looks for a match and for the entry to replace. Unused entries have lastUsed 0, so
    // they are taken before the least recently used text.
    for (TextEntry& e : TextCache) {
        if (cacheable && e.texture && e.font == font && e.colour == colour && std::strcmp(e.text, text) == 0) {
            e.lastUsed = RasterClock;
            w = e.w;
            h = e.h;
            return e.texture;
        }
        if (e.lastUsed < oldest->lastUsed) oldest = &e;
    }
    // The colour is 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
    const SDL_Color c = {(Uint8)(colour >> 16), (Uint8)(colour >> 8), (Uint8)colour, 255};
    SDL_Surface* surface = RenderOutlinedText(face, text, c);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    // Leaving here keeps the oldest entry, which is given up only for a texture that takes its
    // place.
    if (!texture || !cacheable) return texture;
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    *oldest = {font, colour, {}, texture, w, h, RasterClock};
    std::snprintf(oldest->text, sizeof oldest->text, "%s", text);
    return texture;
}

void DrawImageCall(SDL_Renderer* r, const KitCall& c)
{
    // Handles count from 1, so handle 1 is Images[0].
    const ImageEntry& image = Images[c.handle - 1];
    SDL_Texture* texture = SheetTexture(r, image.sheet);
    if (!texture) return;
    const SDL_Rect src = {image.sx, image.sy, image.w, image.h};
    const float w = (float)(image.w * c.scale);
    const float h = (float)(image.h * c.scale);
    // A picture is placed by its centre: 32 wide at scale 2 with x 100, it covers 68 to 132.
    const SDL_FRect dst = {(float)c.x - w / 2, (float)c.y - h / 2, w, h};
    // Without blending the opacity would have no effect, so a solid picture needs it too once it
    // is below 255.
    SDL_SetTextureBlendMode(texture, c.transparent || c.opacity < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, (Uint8)c.opacity);
    SDL_RenderCopyExF(r, texture, &src, &dst, c.angle * 180.0 / 3.14159265358979323846, nullptr,
                      c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawTextCall(SDL_Renderer* r, TTF_Font* face, int font, const KitCall& c, const char* text)
{
    if (!face || !text[0]) return;
    int w = 0;
    int h = 0;
    SDL_Texture* texture = RenderText(r, face, font, c.colour, text, w, h);
    if (!texture) return;
    // A text is placed by its top left corner instead, moved out by the outline at the call's
    // scale.
    const SDL_FRect dst = {(float)(c.x - TextOutline * c.scale), (float)(c.y - TextOutline * c.scaleY),
                           (float)(w * c.scale), (float)(h * c.scaleY)};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, (Uint8)c.opacity);
    SDL_RenderCopyF(r, texture, nullptr, &dst);
    // Must stay the same test as in RenderText: destroying a cached texture would leave the cache
    // pointing at it, and keeping an uncached one would leak it.
    const bool cached = std::strlen(text) < sizeof TextCache[0].text;
    if (!cached) SDL_DestroyTexture(texture);
}

} // namespace

TTF_Font* FontFace(int font)
{
    if (!TTF_WasInit()) TTF_Init();
    if (font == 0) {
        if (!DebugFace) {
            char file[256];
            FindFontFile("DejaVu Sans", 4, file, sizeof file);
            if (file[0]) DebugFace = TTF_OpenFont(file, 12);
        }
        return DebugFace;
    }
    const int i = font - 1;
    if (!FontTried[i]) {
        FontTried[i] = true;
        // Handles of the same face at the same size share one opened font.
        for (int j = 0; j < i && !FontFaces[i]; j++)
            if (Fonts[j].size == Fonts[i].size && std::strcmp(Fonts[j].file, Fonts[i].file) == 0) {
                // j is below i, so the recursion ends. If the earlier handle has no face, the
                // search goes on and this handle may try the file itself.
                FontFaces[i] = FontFace(j + 1);
                FontShared[i] = FontFaces[i] != nullptr;
            }
        if (!FontFaces[i] && Fonts[i].file[0]) FontFaces[i] = TTF_OpenFont(Fonts[i].file, Fonts[i].size);
    }
    return FontFaces[i];
}

KitCall DebugLineCall(const KitCall& c, int line)
{
    KitCall text = c;
    text.op = OpText;
    text.handle = 0;
    text.x = 4;
    text.y = 4 + 16 * line;
    text.scale = text.scaleY = 1;
    text.colour = 0xFFFFFF;
    text.opacity = 255;
    return text;
}

void RasterCall(SDL_Renderer* r, const KitCall& c)
{
    // Textures belong to the renderer that made them.
    if (r != TextureOwner) {
        ReleaseTextures();
        TextureOwner = r;
    }
    if (c.op == OpDraw) DrawImageCall(r, c);
    if (c.op == OpText) DrawTextCall(r, FontFace(c.handle), c.handle, c, RecordedText(c));
}

void RasterFrame(SDL_Renderer* r)
{
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Counts debug calls only, so their lines stack without gaps whatever is drawn between them.
    int debugLine = 0;
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op == OpDebug) RasterCall(r, DebugLineCall(c, debugLine++));
        else RasterCall(r, c);
    }
}

void RasterRelease()
{
    ReleaseTextures();
    for (int i = 0; i < MaxFonts; i++) {
        // A shared face is closed once, through the handle that opened it.
        if (FontFaces[i] && !FontShared[i]) TTF_CloseFont(FontFaces[i]);
        FontFaces[i] = nullptr;
        FontTried[i] = false;
        FontShared[i] = false;
    }
    if (DebugFace) TTF_CloseFont(DebugFace);
    DebugFace = nullptr;
}
