// The window: start-up, the pace of the frames, presenting the recorded
// picture and the window's messages.
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_settings.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

char Title[128] = "";
bool RefuseSecond;
SDL_Window* Window;
bool Closed;
bool Running; // from a successful start to the shut-down
// The window's size the last time it was a window and not the whole screen.
int WindowedWidth;
int WindowedHeight;

#ifndef __EMSCRIPTEN__
// Pacing: the picture is shown as soon as it is painted, and the limiter
// keeps the game at 60 frames a second.
Uint64 NextDeadline;

constexpr double FrameSeconds = 1.0 / 60.0;

double Seconds(Uint64 ticks) { return (double)ticks / (double)SDL_GetPerformanceFrequency(); }

// Returns how late the wait ended against the deadline, in seconds.
double WaitForFrame()
{
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = (Uint64)(freq * FrameSeconds);
    Uint64 now = SDL_GetPerformanceCounter();
    const double overrun = NextDeadline != 0 && now > NextDeadline ? Seconds(now - NextDeadline) : 0.0;
    // A long stall (a dragged window, a sleeping laptop) is not made up.
    if (NextDeadline == 0 || now > NextDeadline + 5 * frameTicks) NextDeadline = now;
    // One sleep to the deadline: the system wakes us a tenth of a
    // millisecond late or so, well inside the 2 ms a frame may slip, where
    // watching the clock for the last stretch cost more than painting.
    while (now < NextDeadline) {
        std::this_thread::sleep_for(std::chrono::nanoseconds((long long)(Seconds(NextDeadline - now) * 1e9)));
        now = SDL_GetPerformanceCounter();
    }
    const double late = overrun > 0 ? overrun : Seconds(now - NextDeadline);
    NextDeadline += frameTicks;
    return late;
}
#endif

// F11, or Alt with Enter, switches between the window and the whole screen.
void ToggleFullScreenOnKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    const bool altEnter = e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
    if (e.key.keysym.scancode != SDL_SCANCODE_F11 && !altEnter) return;
    const bool full = SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void FollowWindowSize(const SDL_Event& e)
{
    if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    if (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) return;
    WindowedWidth = e.window.data1;
    WindowedHeight = e.window.data2;
}

// Why no window opened: no display named at all, or the one named cannot be
// reached (a server that has gone, a forwarded display whose tunnel closed).
void SayNoDisplay(const char* why)
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && x11[0];
    const bool hasWayland = wayland && wayland[0];
    if (!hasX11 && !hasWayland) {
        std::fprintf(stderr, "KOBLE PIPSA: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        return;
    }
    std::fprintf(stderr, "KOBLE PIPSA: cannot reach the display%s%s%s%s (%s)\n", hasX11 ? " DISPLAY=" : "",
                 hasX11 ? x11 : "", hasWayland ? " WAYLAND_DISPLAY=" : "", hasWayland ? wayland : "", why);
}

#ifndef __EMSCRIPTEN__
void WaitUntilActive()
{
    PauseAudio(true);
    SDL_Event e;
    while (!Closed && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) Closed = true;
        HandleInputEvent(e);
        FollowWindowSize(e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
    }
    PauseAudio(false);
    NextDeadline = 0;
}
#endif

} // namespace

void KitSetWindowTitle(const char* title) { std::snprintf(Title, sizeof Title, "%s", title); }
void KitSetWindowedMode(int) {}
void KitSetScreenMode(int, int, int, int) {}
void KitRefuseSecondInstance(int on) { RefuseSecond = on != 0; }

int KitStart()
{
    if (RefuseSecond && !TakeInstanceLock(Title)) {
        std::fprintf(stderr, "%s: already running\n", Title);
        return -1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        SayNoDisplay(SDL_GetError());
        ReleaseInstanceLock();
        return -1;
    }
    // With no display SDL falls back to drawing nowhere; a game nobody can
    // see has not started, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SayNoDisplay("no video driver answered");
        SDL_Quit();
        ReleaseInstanceLock();
        return -1;
    }
    ReadPlayerControls();
    // The picture is painted by the processor into the window's own pixels;
    // without this SDL would show those through a graphics driver, loading
    // one (tens of megabytes, even when it too draws on the processor).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window first opens at 512 by 448; a player may make it bigger or
    // fill the screen (F11 or Alt+Enter), the picture grows by whole pixels,
    // and the next start opens the window as it was left.
    const WindowSettings start = StartingWindow();
    WindowedWidth = start.width;
    WindowedHeight = start.height;
    Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, start.width, start.height,
                              SDL_WINDOW_RESIZABLE | (start.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!Window || !SDL_GetWindowSurface(Window)) {
        std::fprintf(stderr, "KOBLE PIPSA: cannot open a window: %s\n", SDL_GetError());
        KitShutdown();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    OpenAudio();
    OpenFirstPad();
    OpenPresentLog();
    // The one source of chance in the game, seeded from the clock.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    KitSeedRandom((uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    Running = true;
    return 0;
}

void KitShutdown()
{
    if (Running) {
        const bool full = SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN;
        if (!full) SDL_GetWindowSize(Window, &WindowedWidth, &WindowedHeight);
        RememberWindow({full, WindowedWidth, WindowedHeight});
    }
    Running = false;
    ClosePresentLog();
    ClosePicture();
    ClosePad();
    CloseAudio();
    if (Window) SDL_DestroyWindow(Window);
    Window = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    ReleaseInstanceLock();
    ClearKitTables();
}

int KitDrawToBackBuffer() { return OpenPicture(); }

int KitPresentFrame()
{
    const double paintedFrom = WallClockSeconds();
    ShowPicture(Window);
    // In a web page the browser's display refresh sets the pace.
#ifndef __EMSCRIPTEN__
    const double shownAt = WallClockSeconds();
    LogPresent(paintedFrom, shownAt, WaitForFrame());
#endif
    AdvanceKitFrame();
    return 0;
}

int KitPumpMessages()
{
    SDL_Event e;
    while (!Closed && SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Closed = true;
        HandleInputEvent(e);
        ToggleFullScreenOnKey(e);
        FollowWindowSize(e);
        // A web page cannot stop and wait; the browser stops calling it while hidden.
#ifndef __EMSCRIPTEN__
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) WaitUntilActive();
#endif
    }
    return Closed ? -1 : 0;
}

int KitClearBackBuffer()
{
    ClearFrameRecord();
    return 0;
}
