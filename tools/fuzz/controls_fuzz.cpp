// Fuzzes the controls.ini reader: every line is read or left out with a
// one-line report that shows no raw control bytes, and every key read is a
// key SDL knows.
#include "platform/sdl/sdl_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string report;
    const ControlKeys keys = ReadControlsText(std::string((const char*)data, size), "controls.ini", report);
    for (int c = 0; c < BoundControlCount; c++) {
        if (keys.count[c] < 0 || keys.count[c] > MaxKeysPerControl) std::abort();
        for (int k = 0; k < keys.count[c]; k++)
            if (keys.keys[c][k] <= SDL_SCANCODE_UNKNOWN || keys.keys[c][k] >= SDL_NUM_SCANCODES) std::abort();
    }
    for (unsigned char c : report)
        if ((c < 0x20 && c != '\n') || c == 0x7f) std::abort();
    return 0;
}
