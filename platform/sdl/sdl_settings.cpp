// The settings folder: read as the kit starts, the window written back as it
// shuts down.
#include "platform/sdl/sdl_settings.h"
#include "platform/picture_area.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

void ReadPlayerControls()
{
    ControlKeys keys{};
    if (!Folder.empty()) {
        const std::string controls = Folder + "/controls.ini";
        std::ifstream in(controls);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            std::string report;
            keys = ReadControlsText(text.str(), controls, report);
            std::fputs(report.c_str(), stderr);
        }
        // Added to SDL's own mappings and to those of SDL_GAMECONTROLLERCONFIG.
        const std::string mappings = Folder + "/gamecontrollerdb.txt";
        std::error_code err;
        if (std::filesystem::exists(mappings, err) && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
            std::fprintf(stderr, "%s: %s\n", mappings.c_str(), SDL_GetError());
    }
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
