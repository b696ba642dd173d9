// SDL shows its box in a program of its own (zenity, or its own box in a
// process of its own) and waits for it. Were the game killed meanwhile, that
// box would stay on the screen with nobody behind it; so the box is shown
// from a helper process of the game's own, in a process group of its own,
// which the system tells when the game ends and which then ends its whole
// group, the box with it.
#include "platform/fault_box.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void EndTheBoxToo(int) { kill(0, SIGKILL); }

// In the helper: the box, shown until it is closed or the game is gone.
[[noreturn]] void ShowForTheGame(pid_t game, const char* text)
{
    setpgid(0, 0);
    signal(SIGTERM, EndTheBoxToo);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) _exit(0);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KOBLE PIPSA", text, nullptr);
    _exit(0);
}

} // namespace

void ShowFaultBox(const char* text)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    const pid_t game = getpid();
    const pid_t helper = fork();
    if (helper == 0) ShowForTheGame(game, text);
    if (helper < 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KOBLE PIPSA", text, nullptr);
        return;
    }
    while (waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {}
}
