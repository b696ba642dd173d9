// An X server for one suite of tests alone, so suites running side by side,
// and a game on the machine's own display, never meet. DISPLAY names it while
// it runs.
//
// The number is asked for by name, not left to Xvfb to pick (-displayfd
// alone): two servers picking at the same moment can both settle on the
// same free number, and one then answers the other's clients. Asked for by
// name, Xvfb takes the number's lock file first, which only one can, and the
// other stops at once; it then tries the next number.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class OwnXServer {
public:
    // "" once it answers, else why not. screen: "WIDTHxHEIGHTxDEPTH".
    std::string Start(const char* screen)
    {
        // Spread by process, so suites starting together seldom try the same.
        const int first = 100 + getpid() % 3000;
        for (int n = first; n < first + Tries; n++)
            if (TryDisplay(n, screen)) {
                setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                return "";
            }
        return "Xvfb did not start on any of :" + std::to_string(first) + " to :" + std::to_string(first + Tries - 1) +
               " (scripts/setup installs it)";
    }

    // Ends the server at once, giving its clients no word.
    void Kill()
    {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    void Stop()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    static constexpr int Tries = 20;

    // Whether Xvfb holds display n and answers on it: it names the number on
    // the pipe once it is ready, and closes the pipe unwritten when it stops.
    bool TryDisplay(int n, const char* screen)
    {
        int ready[2];
        if (pipe(ready) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const std::string display = ":" + std::to_string(n);
            const std::string fd = std::to_string(ready[1]);
            // -noreset: a server left without a client starts over, and a
            // game started again in that moment finds no server to reach.
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(ready[1]);
        std::string named;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') named += c;
        close(ready[0]);
        if (named == std::to_string(n)) return true;
        Stop();
        return false;
    }

    pid_t pid = -1;
};
