// The headless kit: no window, no sound device. The sim and the tests drive
// it: they set the controls of each frame and read back what a frame drew.
#pragma once

#include <cstdint>

// The control bits KitReadPadState reports from now on.
extern uint32_t HeadlessPadBits;

// Writes the picture the current frame record draws as a 512 by 448 PNG.
// Returns 0 on success.
int HeadlessScreenshot(const char* path);
