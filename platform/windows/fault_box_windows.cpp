// On Windows every player has a desktop to show the box on; only SDL asked
// for no display (the tests) shows none.
#include "platform/fault_box.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

void ShowFaultBox(const char* text)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KOBLE PIPSA", text, nullptr);
}
