// --check: every sound and font decoded here, with no sound device and no
// display, so a player can tell a broken file from a machine without sound.
// Pictures are decoded whole as they are asked for in any case.
#include "platform/kit_tables.h"

#include <SDL.h>
#include <SDL_ttf.h>

bool CheckingFilesOnly;

void CheckFilesWithoutDevices() { CheckingFilesOnly = true; }

// The whole of the samples must be there: a file cut short is broken, though
// SDL would play what it has.
const char* SoundFault(const char* path)
{
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "strict");
    SDL_AudioSpec shape;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const bool whole = SDL_LoadWAV(path, &shape, &samples, &length) != nullptr;
    SDL_FreeWAV(samples);
    SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
    SDL_ResetHint(SDL_HINT_WAVE_FACT_CHUNK);
    if (!whole) return SDL_GetError();
    return length > 0 ? nullptr : "no samples";
}

const char* FontFault(const char* file, int size)
{
    if (!file[0]) return "no font on this machine can draw them";
    if (!TTF_WasInit() && TTF_Init() != 0) return TTF_GetError();
    TTF_Font* font = TTF_OpenFont(file, size);
    if (!font) return TTF_GetError();
    const bool drawsText = TTF_GlyphIsProvided32(font, 'A') && TTF_GlyphIsProvided32(font, 0x00D7);
    TTF_CloseFont(font);
    return drawsText ? nullptr : "it cannot draw the game's texts";
}
