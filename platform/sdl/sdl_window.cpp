// The window: start-up, the pace of the frames, presenting the recorded
// picture and the window's messages.
#include "platform/frame_pace.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/render_picture.h"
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

PictureScaling Scaling;
// The picture through a graphics renderer, when there is one for it.
SDL_Renderer* Renderer;
RendererPicture OnRenderer;

#ifndef __EMSCRIPTEN__
// Pacing on the processor's path, and wherever presents do not wait for the
// display: the picture is shown as soon as it is painted, and the limiter
// keeps the game at 60 frames a second. The clock it trusts is the
// processor's (SDL's performance counter) and the system's sleep.
Uint64 NextDeadline;

constexpr double FrameSeconds = 1.0 / 60.0;

double Seconds(Uint64 ticks) { return (double)ticks / (double)SDL_GetPerformanceFrequency(); }

// Returns how late the wait ended against the deadline, in seconds.
double WaitForFrame()
{
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = (Uint64)(freq * FrameSeconds * PacedFrameMs() / GameFrameMs);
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

// Pacing on the renderer's path: the clock it trusts is the display's, seen
// as the moment each present comes back from waiting for the vertical blank.
DisplayPace Pace;
int PassOver; // game frames still to run whose pictures the display has no refresh for

double Milliseconds(Uint64 ticks) { return Seconds(ticks) * 1000.0; }

void StartPace()
{
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(Window, &mode) == 0;
    Pace = StartDisplayPace(known ? mode.refresh_rate : 0);
    PassOver = 0;
    NextDeadline = 0;
}

// Shows the frame's picture for as many refreshes as the pace asks. A
// display slower than 60 Hz has no refresh for some frames: their pictures
// are passed over, and then this returns a negative number. Else it returns
// how late the picture came against its refresh, in seconds.
double PresentOnDisplay()
{
    if (PassOver > 0) {
        PassOver--;
        return -1.0;
    }
    UploadPicture(OnRenderer);
    for (;;) {
        const double before = Pace.lastMs;
        DrawPicture(OnRenderer, Scaling);
        SDL_RenderPresent(Renderer);
        const double now = Milliseconds(SDL_GetPerformanceCounter());
        const int32_t due = FramesAfterPresent(Pace, now);
        if (Pace.limiter) return WaitForFrame();
        if (due > 0) {
            PassOver = due - 1;
            const double missed = before > 0 ? now - before - Pace.refreshMs : 0.0;
            return missed > Pace.refreshMs / 2 ? missed / 1000.0 : 0.0;
        }
    }
}
#endif

// F11, or Alt with Enter, switches between the window and the whole screen.
void ToggleFullScreenOnKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    const bool altEnter = e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
    if (e.key.keysym.scancode != SDL_SCANCODE_F11 && !altEnter) return;
    SetFullScreen(Window, !IsFullScreen(Window), WindowedWidth, WindowedHeight);
}

// The size the window is given as a window is kept; one filling the screen
// keeps the size it had.
void FollowWindowSize(const SDL_Event& e)
{
    if (e.type != SDL_WINDOWEVENT) return;
    // A window shown again, or given new pixels at a new size (even one it
    // has had before), is sent the whole picture.
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        ShowWholePictureNext();
    if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED || IsFullScreen(Window)) return;
    WindowedWidth = e.window.data1;
    WindowedHeight = e.window.data2;
}

// A window never asks for more than the display can show: a size beyond
// its usable area (a window.ini edited by hand, or written on a bigger
// display) is cut down to it when read and when written back.
WindowSettings FittedToDisplay(const WindowSettings& window, int display)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return window;
    return FitToDisplay(window, usable.w, usable.h);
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
// The last picture shown, sent whole again: another window moved over the
// game and away leaves its own picture behind otherwise.
void ShowLastPictureAgain()
{
    if (Renderer) {
        DrawPicture(OnRenderer, Scaling);
        SDL_RenderPresent(Renderer);
    } else {
        ShowPicture(Window);
    }
}

void WaitUntilActive()
{
    PauseAudio(true);
    SDL_Event e;
    while (!Closed && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) Closed = true;
        HandleInputEvent(e);
        FollowWindowSize(e);
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            ShowLastPictureAgain();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
    }
    PauseAudio(false);
    StartPace();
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
    // A window the menus closed in an earlier start of the kit is no more.
    Closed = false;
    // Painted by the processor, the picture goes into the window's own
    // pixels; without this SDL would show those through a graphics driver,
    // loading one (tens of megabytes, even when it too draws on the
    // processor).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window first opens at 512 by 448; a player may make it bigger or
    // fill the screen (F11 or Alt+Enter), the picture grows, and the next
    // start opens the window as it was left. It is shown once it is whole.
    const WindowSettings start = FittedToDisplay(StartingWindow(), 0);
    WindowedWidth = start.width;
    WindowedHeight = start.height;
    Scaling = StartingScaling(start);
    Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, start.width, start.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (Window) Renderer = OpenDisplayRenderer(Window, ChosenRenderer());
    // Some displays (30 bits a pixel) hand out no window pixels the processor
    // can paint in; a renderer shows the picture on those.
    if (Window && !Renderer && !SDL_GetWindowSurface(Window)) {
        std::fprintf(stderr, "KOBLE PIPSA: the window's pixels cannot be painted (%s); a renderer shows the picture\n",
                     SDL_GetError());
        Renderer = OpenDisplayRenderer(Window, RendererGpu);
    }
    const bool shows = Renderer ? OpenRendererPicture(OnRenderer, Renderer) : SDL_GetWindowSurface(Window) != nullptr;
    if (!Window || !shows) {
        std::fprintf(stderr, "KOBLE PIPSA: cannot open a window: %s\n", SDL_GetError());
        KitShutdown();
        return -1;
    }
    ScalePicture(Scaling);
    SDL_ShowWindow(Window);
    if (start.fullscreen) SetFullScreen(Window, true, WindowedWidth, WindowedHeight);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    OpenAudio();
    OpenFirstPad();
    OpenPresentLog();
    // The one source of chance in the game, seeded from the clock.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    KitSeedRandom((uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
#ifndef __EMSCRIPTEN__
    StartPace();
#endif
    Running = true;
    return 0;
}

void KitShutdown()
{
    if (Running) {
        const bool full = IsFullScreen(Window);
        if (!full) SDL_GetWindowSize(Window, &WindowedWidth, &WindowedHeight);
        RememberWindow(FittedToDisplay({full, WindowedWidth, WindowedHeight, Scaling == ScaleFill},
                                       SDL_GetWindowDisplayIndex(Window)));
    }
    Running = false;
    ClosePresentLog();
    ClosePicture();
    CloseRendererPicture(OnRenderer);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    Renderer = nullptr;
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

void KitSetScaling(int scaling)
{
    if (scaling < ScaleWhole || scaling > ScaleAuto) return;
    Scaling = (PictureScaling)scaling;
    ScalePicture(Scaling);
}

void KitSetFullScreen(int on)
{
    if (Running && IsFullScreen(Window) != (on != 0)) SetFullScreen(Window, on != 0, WindowedWidth, WindowedHeight);
}

int KitFullScreen() { return Running && IsFullScreen(Window) ? 1 : 0; }

// A web page is closed by its browser, never by itself.
#ifdef __EMSCRIPTEN__
int KitCanQuit() { return 0; }
void KitQuit() {}
#else
int KitCanQuit() { return 1; }
void KitQuit() { Closed = true; }
#endif

int KitPresentFrame()
{
    // In a web page the browser's display refresh sets the pace.
#ifdef __EMSCRIPTEN__
    ShowPicture(Window);
#else
    const double paintedFrom = WallClockSeconds();
    if (Renderer) {
        const double late = PresentOnDisplay();
        if (late >= 0) LogPresent(paintedFrom, WallClockSeconds(), late);
    } else {
        ShowPicture(Window);
        const double shownAt = WallClockSeconds();
        LogPresent(paintedFrom, shownAt, WaitForFrame());
    }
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
