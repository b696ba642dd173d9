// The settings folder: read as the kit starts, the window written back as it
// shuts down.
#include "platform/sdl/sdl_settings.h"
#include "platform/picture_area.h"
#include "platform/sdl/sdl_parts.h"

#include "platform/file_text.h"
#include "platform/path_text.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace {
std::string Folder;
bool FullScreenAsked;
int ScalingAsked = AsRemembered;
PictureRenderer RendererAsked = RendererAuto;
} // namespace

void UseSettingsFolder(const char* folder) { Folder = folder; }
void StartFullScreen(bool on) { FullScreenAsked = on; }
void StartScaling(int scaling) { ScalingAsked = scaling; }
void UseRenderer(PictureRenderer renderer) { RendererAsked = renderer; }
PictureRenderer ChosenRenderer() { return RendererAsked; }

// Far above any controls.ini a player writes by hand.
constexpr size_t MaxControlsBytes = 1u << 20;

// A player's file of the settings folder, read whole when it is there; what
// it holds that cannot be read is said.
template <typename Read>
void ReadPlayerFile(const std::string& path, Read read)
{
    std::string text, error;
    std::error_code err;
    if (!std::filesystem::exists(PathOf(path), err)) return;
    std::string report;
    if (ReadFileText(path, MaxControlsBytes, text, error)) read(text, report);
    else report = path + ": " + error + ", left out\n";
    std::fputs(report.c_str(), stderr);
}

void ReadPlayerControls()
{
    ControlKeys keys{};
    ControlButtons buttons = DefaultControlButtons;
    std::string mappings;
    if (!Folder.empty()) {
        ReadPlayerFile(Folder + "/pad.ini", [&](const std::string& text, std::string& report) {
            buttons = ReadPadButtonsText(text, Folder + "/pad.ini", report);
        });
        ReadPlayerFile(Folder + "/controls.ini", [&](const std::string& text, std::string& report) {
            keys = ReadControlsText(text, Folder + "/controls.ini", report);
        });
        std::error_code err;
        // Added to SDL's own mappings and to those of SDL_GAMECONTROLLERCONFIG.
        if (std::filesystem::exists(PathOf(Folder + "/gamecontrollerdb.txt"), err))
            mappings = Folder + "/gamecontrollerdb.txt";
    }
    UsePadMappingsFile(mappings);
    StartBindings(EffectiveKeys(keys), buttons, Folder);
}

WindowSettings StartingWindow()
{
    WindowSettings window = Folder.empty() ? WindowSettings{} : ReadWindowSettings(Folder + "/window.ini");
    if (FullScreenAsked) window.fullscreen = true;
    if (ScalingAsked != AsRemembered) window.fill = ScalingAsked == ScaleFill;
    return window;
}

PictureScaling StartingScaling(const WindowSettings& window)
{
    if (ScalingAsked != AsRemembered) return (PictureScaling)ScalingAsked;
    return window.fill ? ScaleFill : ScaleAuto;
}

void RememberWindow(const WindowSettings& window)
{
    if (Folder.empty()) return;
    const std::string path = Folder + "/window.ini";
    if (!WriteWindowSettings(path, window)) std::fprintf(stderr, "KOBLE PIPSA: cannot write %s\n", path.c_str());
}
