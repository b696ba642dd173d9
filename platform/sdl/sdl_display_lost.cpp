// The display going away under the game: the X server ended, or the
// connection to it broke. Xlib then ends the program from inside the call
// that found it, through exit(), whose clean-up frees the sounds while the
// sound thread still mixes them, now and then a crash. Here the game is
// told instead, keeps what a closed window keeps (the best score, the
// recording's end lines), and leaves with status 1 at once, running no
// clean-up under the sound thread.
#include "platform/sdl/sdl_settings.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

void (*Leave)() = nullptr;

#if defined(SDL_VIDEO_DRIVER_X11)
int DisplayLost(Display* display)
{
    const char* name = display ? DisplayString(display) : "";
    std::fprintf(stderr, "KOBLE PIPSA: the display %s went away; the game ends\n", name ? name : "");
    if (Leave) Leave();
    std::fflush(nullptr);
    _exit(1);
}
#endif

} // namespace

void WhenTheDisplayIsLost(void (*leave)())
{
    Leave = leave;
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(DisplayLost);
#endif
}
