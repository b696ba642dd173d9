// Fuzzes the window.ini reader: whatever the file holds, the window asked
// for is one the game can open (each side from 64 to 16384 pixels), and cut
// to any display it stays inside it.
#include "platform/sdl/sdl_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const WindowSettings s = ReadWindowSettingsText(std::string((const char*)data, size));
    if (s.width < 64 || s.width > 16384 || s.height < 64 || s.height > 16384) std::abort();
    // A display of some size the input's first bytes pick.
    const int displayWidth = size > 0 ? 64 + data[0] * 40 : 1920;
    const int displayHeight = size > 1 ? 64 + data[1] * 30 : 1080;
    const WindowSettings fitted = FitToDisplay(s, displayWidth, displayHeight);
    if (fitted.width > displayWidth || fitted.height > displayHeight || fitted.width < 64 || fitted.height < 64)
        std::abort();
    if (fitted.fullscreen != s.fullscreen || fitted.fill != s.fill) std::abort();
    return 0;
}
