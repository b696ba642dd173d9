// The headless kit: no window, no sound device. The sim and the tests drive
// it: they set the controls of each frame and read back what a frame drew.
#pragma once

#include <cstdint>

struct SoundMix;

// The control bits KitReadPadState reports from now on.
extern uint32_t HeadlessPadBits;
// Set, KitBackPressed answers 1 once, as after Escape or the pad's Back.
extern bool HeadlessBackPressed;
// Set by KitQuit (the headless kit can end itself, for the menus' tests).
extern bool HeadlessQuitAsked;

// Writes the picture the current frame record draws as a 512 by 448 PNG.
// Returns 0 on success.
int HeadlessScreenshot(const char* path);

// From now on every voice the game starts or stops also sounds in mix
// (nullptr: in none), or only the sounds whose file hears accepts (for
// measuring one part of the mix). What the kit records does not change. To
// hear frame N, render MixFrameSamples(N) samples after the game has run
// frame N.
void HeadlessMixInto(SoundMix* mix, bool (*hears)(const char* path) = nullptr);
