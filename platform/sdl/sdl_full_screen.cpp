// Full screen on and off. A desktop's window manager makes a window fill the
// screen when SDL asks it to; a bare X display has none, and there the
// window takes the whole screen itself: no border, at the screen's corner,
// the screen's size. The game remembers which it is in itself, as SDL's own
// flags say full screen even where nothing followed.
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

Uint32 FullWindow; // SDL's number for the window while it fills the screen, else 0
bool OnItsOwn;     // filling the screen without the desktop's help

// A window manager that follows the desktop's common hints names its own
// window on the root window; without one SDL's request to fill the screen
// reaches nobody.
bool DesktopFillsScreens(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

void FillOnItsOwn(SDL_Window* window)
{
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_RaiseWindow(window);
}

// The desktop's full screen keeps the screen's mode; only where that is
// refused does the screen change its mode, to the one it already has.
void FillThroughDesktop(SDL_Window* window)
{
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0)
        SDL_SetWindowDisplayMode(window, &mode);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
}

} // namespace

void SetFullScreen(SDL_Window* window, bool on, int windowedWidth, int windowedHeight)
{
    if (on == IsFullScreen(window)) return;
    FullWindow = on ? SDL_GetWindowID(window) : 0;
    if (on) {
        OnItsOwn = !DesktopFillsScreens(window);
        if (OnItsOwn) FillOnItsOwn(window);
        else FillThroughDesktop(window);
        return;
    }
    if (!OnItsOwn) {
        SDL_SetWindowFullscreen(window, 0);
        return;
    }
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// A window opened anew is a window, whatever the last one was.
bool IsFullScreen(SDL_Window* window) { return FullWindow != 0 && FullWindow == SDL_GetWindowID(window); }
