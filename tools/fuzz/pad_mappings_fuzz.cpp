// Fuzzes the gamecontrollerdb.txt reader: every mapping kept is one line
// that begins with the GUID of the pad it is kept for, and is this
// platform's or names none.
#include "platform/sdl/sdl_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text((const char*)data, size);
    const std::vector<PadMapping> mappings = ReadPadMappingsText(text, "Linux");
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (mappings.size() > lines) std::abort();
    for (const PadMapping& m : mappings) {
        if (m.key.size() != 32 || m.line.size() < 33 || m.line[32] != ',') std::abort();
        if (m.line.find('\n') != std::string::npos) std::abort();
        if (PadKey(m.line.substr(0, 32)) != m.key || PadKey(m.key) != m.key) std::abort();
        const size_t named = m.line.find("platform:");
        if (named != std::string::npos && m.line.compare(named + 9, 5, "Linux") != 0) std::abort();
    }
    return 0;
}
