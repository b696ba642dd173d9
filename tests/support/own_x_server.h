// An X server for one suite of tests alone, on a display number it picks
// itself (Xvfb -displayfd), so suites running side by side, and a game on the
// machine's own display, never meet. DISPLAY names it while it runs.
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
        int numbered[2];
        if (pipe(numbered) != 0) return "no pipe for Xvfb";
        pid = fork();
        if (pid == 0) {
            close(numbered[0]);
            const std::string fd = std::to_string(numbered[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   (char*)nullptr);
            _exit(127);
        }
        close(numbered[1]);
        std::string number;
        char c = 0;
        while (read(numbered[0], &c, 1) == 1 && c != '\n') number += c;
        close(numbered[0]);
        if (number.empty()) return "Xvfb did not start (scripts/setup installs it)";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return "";
    }

    void Stop()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
};
