// gamecontrollerdb.txt: game controller mappings of the player's own, in
// SDL's format, one a line:
//
//     03000000aaaa0000bbbb000000000000,My Pad,a:b0,b:b1,...,platform:Linux,
//
// SDL takes a mapping in a time that grows with the mappings it already
// holds, so a file of thousands would stall the start for seconds or
// minutes. The file is read into a table instead, and SDL is handed only the
// mappings of a pad as it is plugged in: a handful, whatever the file holds.
#include "platform/file_text.h"
#include "platform/sdl/sdl_settings.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

std::vector<PadMapping> FileMappings;

bool HexGuid(const std::string& text)
{
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit((unsigned char)c)) return false;
    return true;
}

} // namespace

std::string PadKey(std::string guid)
{
    for (char& c : guid) c = (char)std::tolower((unsigned char)c);
    // SDL matches a mapping to a pad past the checksum of its name (bytes 2
    // and 3) and its version (bytes 12 and 13).
    guid.replace(4, 4, "0000");
    guid.replace(24, 4, "0000");
    return guid;
}

std::vector<PadMapping> ReadPadMappingsText(const std::string& text, const std::string& platform)
{
    std::vector<PadMapping> mappings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t comma = line.find(',');
        if (comma == std::string::npos || !HexGuid(line.substr(0, comma))) continue;
        // A mapping for another system is left to that system, as SDL does.
        const size_t named = line.find("platform:");
        if (named != std::string::npos && line.compare(named + 9, platform.size() + 1, platform + ",") != 0 &&
            line.compare(named + 9, std::string::npos, platform) != 0)
            continue;
        mappings.push_back({PadKey(line.substr(0, comma)), line});
    }
    return mappings;
}

void UsePadMappingsFile(const std::string& path)
{
    FileMappings.clear();
    if (path.empty()) return;
    std::string text, error;
    if (!ReadFileText(path, MaxPadMappingsBytes, text, error)) {
        std::fprintf(stderr, "%s: %s, left out\n", path.c_str(), error.c_str());
        return;
    }
    FileMappings = ReadPadMappingsText(text, SDL_GetPlatform());
}

void MapPadFromFile(int deviceIndex)
{
    if (FileMappings.empty()) return;
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    const std::string key = PadKey(guid);
    // In the file's order, so a later line for the same pad wins, as in SDL.
    for (const PadMapping& m : FileMappings)
        if (m.key == key && SDL_GameControllerAddMapping(m.line.c_str()) < 0)
            std::fprintf(stderr, "gamecontrollerdb.txt: %s\n", SDL_GetError());
}
