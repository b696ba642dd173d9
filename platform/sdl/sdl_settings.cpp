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

void ReadPlayerControls()
{
    ControlKeys keys{};
    std::string mappings;
    if (!Folder.empty()) {
        const std::string controls = Folder + "/controls.ini";
        std::string text, error;
        std::error_code err;
        if (std::filesystem::exists(PathOf(controls), err)) {
            std::string report;
            if (ReadFileText(controls, MaxControlsBytes, text, error)) keys = ReadControlsText(text, controls, report);
            else report = controls + ": " + error + ", left out\n";
            std::fputs(report.c_str(), stderr);
        }
        // Added to SDL's own mappings and to those of SDL_GAMECONTROLLERCONFIG.
        if (std::filesystem::exists(PathOf(Folder + "/gamecontrollerdb.txt"), err))
            mappings = Folder + "/gamecontrollerdb.txt";
    }
    UsePadMappingsFile(mappings);
    BindKeys(keys);
}

WindowSettings StartingWindow()
{
    WindowSettings window = Folder.empty() ? WindowSettings{} : ReadWindowSettings(Folder + "/window.ini");
    if (FullScreenAsked) window.fullscreen = true;
    if (ScalingAsked != AsRemembered) window.fill = ScalingAsked == ScaleFill;
    return window;
}

void RememberWindow(const WindowSettings& window)
{
    if (Folder.empty()) return;
    const std::string path = Folder + "/window.ini";
    if (!WriteWindowSettings(path, window)) std::fprintf(stderr, "KOBLE PIPSA: cannot write %s\n", path.c_str());
}
