// Choosing how the picture reaches the display. A graphics renderer shows it
// on the vertical blank with no tearing and grows it at no cost to the
// processor; but a graphics driver that draws on the processor itself
// (Mesa's llvmpipe, softpipe and swrast) costs more than painting into the
// window's pixels and brings tens of megabytes with it, so there, and where
// SDL has no accelerated renderer, the processor shows the picture.
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr unsigned GlRendererName = 0x1F01; // glGetString's GL_RENDERER

// On Linux a graphics processor shows up as a device: a machine without one
// need not load a graphics driver only to hear that it draws on the processor.
bool MayHaveGraphicsProcessor()
{
#ifdef __linux__
    std::error_code err;
    return std::filesystem::exists("/dev/dri", err) || std::filesystem::exists("/dev/nvidiactl", err);
#else
    return true;
#endif
}

// The name an OpenGL renderer's driver gives itself; "" for any other renderer.
const char* GlDriverName(const SDL_RendererInfo& info)
{
    if (std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    const unsigned char* name = getString ? getString(GlRendererName) : nullptr;
    return name ? (const char*)name : "";
}

bool DrawsOnTheProcessor(const char* driver)
{
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(driver, soft)) return true;
    return false;
}

} // namespace

SDL_Renderer* OpenDisplayRenderer(SDL_Window* window, PictureRenderer asked)
{
    // A web page's canvas is shown by the browser, on its own refresh.
#ifdef __EMSCRIPTEN__
    (void)window;
    (void)asked;
    return nullptr;
#endif
    if (asked == RendererCpu || (asked == RendererAuto && !MayHaveGraphicsProcessor())) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        if (asked == RendererGpu)
            std::fprintf(stderr, "KOBLE PIPSA: no graphics renderer (%s); the processor shows the picture\n",
                         SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* driver = GlDriverName(info);
    if (asked == RendererAuto && DrawsOnTheProcessor(driver)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}
