// The kit without a machine behind it: start-up always succeeds, the frame
// passes when the caller says so, sounds are kept as names and lengths, and
// the record of each frame's calls is all there is to see.
#include "platform/headless/headless.h"

#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"

#include <SDL.h>
#include <SDL_image.h>

uint32_t HeadlessPadBits;

void KitSetWindowTitle(const char*) {}
void KitSetWindowedMode(int) {}
void KitSetScreenMode(int, int, int, int) {}
void KitRefuseSecondInstance(int) {}
// Seeded as the sim's default seed, so runs repeat unless told otherwise.
int KitStart()
{
    KitSeedRandom(1);
    return 0;
}
void KitShutdown()
{
    PaintRelease();
    ClearKitTables();
}
int KitDrawToBackBuffer() { return 0; }

int KitPresentFrame()
{
    AdvanceKitFrame();
    return 0;
}

int KitPumpMessages() { return 0; }

int KitClearBackBuffer()
{
    ClearFrameRecord();
    return 0;
}

uint32_t KitReadPadState() { return HeadlessPadBits; }

int BackendLoadSound(int, const char*) { return 0; }
void BackendStartVoice(int, int, int) {}
void BackendStopVoice(int, int) {}

int HeadlessScreenshot(const char* path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return -1;
    PaintFrame((uint32_t*)surface->pixels, surface->pitch);
    const int result = IMG_SavePNG(surface, path) == 0 ? 0 : -1;
    SDL_FreeSurface(surface);
    return result;
}
