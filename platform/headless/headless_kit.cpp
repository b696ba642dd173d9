// The kit without a machine behind it: start-up always succeeds, the frame
// passes when the caller says so, sounds are kept as names and lengths (and
// played into a mixer only when one is given), and the record of each
// frame's calls is all there is to see.
#include "platform/headless/headless.h"

#include "platform/file_calls.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/sound_mix.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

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

// The player's settings have no machine here: a run in the sim looks and
// sounds as the game was made.
void KitSetVolumes(int, int) {}
void KitSetScaling(int) {}
void KitSetFullScreen(int) {}
int KitFullScreen() { return 0; }

bool HeadlessBackPressed;
bool HeadlessQuitAsked;

// No keyboard or pad to bind: the menus' controls screen shows nothing bound.
int KitBackPressed()
{
    const bool back = HeadlessBackPressed;
    HeadlessBackPressed = false;
    return back ? 1 : 0;
}
int KitCanQuit() { return 1; }
void KitQuit() { HeadlessQuitAsked = true; }
void KitControlNames(int, char* keys, int keysSize, char* buttons, int buttonsSize)
{
    if (keysSize > 0) keys[0] = '\0';
    if (buttonsSize > 0) buttons[0] = '\0';
}
void KitListenForBinding(int) {}
int KitBindingResult(int* movedFrom, char*, int)
{
    *movedFrom = -1;
    return KitBindIdle;
}
void KitResetControls() {}
int KitSaveControls() { return 0; }

static SoundMix* Heard;
static bool (*HeardSounds)(const char* path);

void HeadlessMixInto(SoundMix* mix, bool (*hears)(const char*))
{
    Heard = mix;
    HeardSounds = hears;
}

int BackendLoadSound(int, const char*) { return 0; }

void BackendStartVoice(int sound, int voice, int loop)
{
    if (!Heard || (HeardSounds && !HeardSounds(Sounds[sound - 1].path))) return;
    if (IsLongSound(sound)) MixLetGoOfSilentLongSounds(*Heard, sound);
    MixReadSound(*Heard, sound);
    MixStartVoice(*Heard, sound, voice, loop != 0);
}

void BackendStopVoice(int sound, int voice)
{
    if (Heard) MixStopVoice(*Heard, sound, voice);
}

// SDL_image does not look at how closing the file went; a full disk shows
// up only there.
static int SavePng(SDL_Surface* surface, const char* path)
{
    std::FILE* file = OpenFile(path, "wb");
    if (!file) return -1;
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    const bool saved = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && saved && flushed ? 0 : -1;
}

int HeadlessScreenshot(const char* path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return -1;
    PaintFrame((uint32_t*)surface->pixels, surface->pitch);
    const int result = SavePng(surface, path);
    SDL_FreeSurface(surface);
    return result;
}
