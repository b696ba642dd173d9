// Running koble-pipsa-sim from a test, the way scripts and CI call it.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

struct SimResult {
    int status;      // the exit status, -1 when the sim did not exit normally
    std::string out; // what it printed, standard output and errors together
};

// A shell command line; it may end by sending the output elsewhere
// ("2>&1 >FILE"): then the errors alone come back.
inline SimResult RunCommand(const std::string& line)
{
    const bool redirected = line.find("2>&1") != std::string::npos;
    const std::string command = line + (redirected ? "" : " 2>&1");
    SimResult r{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline SimResult RunSim(const std::string& args)
{
    return RunCommand(std::string(GAME_DIR) + "/koble-pipsa-sim " + args);
}

// A recorded run in tests/replays.
inline std::string ReplayPath(const std::string& name) { return std::string(SOURCE_DIR) + "/tests/replays/" + name; }

// The first whole-number field of that name in a dump, -999 when none.
inline int DumpField(const std::string& dump, const char* name)
{
    std::smatch m;
    const std::regex field(std::string("\"") + name + "\":(-?\\d+)");
    return std::regex_search(dump, m, field) ? std::stoi(m[1]) : -999;
}
