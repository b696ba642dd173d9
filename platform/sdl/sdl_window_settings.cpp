// window.ini: whether the window filled the screen when the game was last
// closed, and the size it had as a window.
//
//     fullscreen = 0
//     width = 1024
//     height = 896
//     fill = 0
//
// fill = 1 grows the picture as large as keeps its shape, not only by whole
// multiples; a file without the line is read as 0.
#include "platform/sdl/sdl_settings.h"

#include "platform/file_calls.h"
#include "platform/file_text.h"
#include "platform/path_text.h"
#include "platform/replace_file.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

constexpr int SmallestSide = 64;
constexpr int LargestSide = 16384;

// One "name = value" line into settings; false when it is not one.
bool ReadSettingLine(const std::string& line, WindowSettings& settings)
{
    char field[16];
    long value = 0;
    char extra = 0;
    if (std::sscanf(line.c_str(), " %15[a-z] = %ld %c", field, &value, &extra) != 2) return false;
    const std::string name = field;
    if (name == "fullscreen" && (value == 0 || value == 1)) settings.fullscreen = value == 1;
    else if (name == "width" && value >= SmallestSide && value <= LargestSide) settings.width = (int)value;
    else if (name == "height" && value >= SmallestSide && value <= LargestSide) settings.height = (int)value;
    else if (name == "fill" && (value == 0 || value == 1)) settings.fill = value == 1;
    else return false;
    return true;
}

} // namespace

// The file is the game's own: one line it cannot read means the file is not
// what the game wrote, and none of it is trusted.
WindowSettings ReadWindowSettingsText(const std::string& text)
{
    std::istringstream in(text);
    WindowSettings settings;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!ReadSettingLine(line, settings)) return WindowSettings{};
    }
    return settings;
}

// A file far bigger than the game ever writes (a device, a runaway pipe) is
// not what the game wrote either.
WindowSettings ReadWindowSettings(const std::string& path)
{
    std::string text, error;
    return ReadFileText(path, 64u << 10, text, error) ? ReadWindowSettingsText(text) : WindowSettings{};
}

WindowSettings FitToDisplay(WindowSettings settings, int usableWidth, int usableHeight)
{
    settings.width = std::max(SmallestSide, std::min(settings.width, usableWidth));
    settings.height = std::max(SmallestSide, std::min(settings.height, usableHeight));
    return settings;
}

// Replaced whole (platform/replace_file.h), so a crash while writing leaves
// the old settings and two copies closing together do not trip on each other.
bool WriteWindowSettings(const std::string& path, const WindowSettings& settings)
{
    const std::string folder = Utf8Of(PathOf(path).parent_path());
    if (!folder.empty() && MakeFolders(folder.c_str()) != 0) return false;
    char text[160];
    std::snprintf(text, sizeof text,
                  "# KOBLE PIPSA keeps its window here between runs.\n"
                  "fullscreen = %d\nwidth = %d\nheight = %d\nfill = %d\n",
                  settings.fullscreen ? 1 : 0, settings.width, settings.height, settings.fill ? 1 : 0);
    return ReplaceFile(path, text) == 0;
}
