#include "platform/fault_box.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

void ShowFaultBox(const char* text)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KOBLE PIPSA", text, nullptr);
}
