// Running the game and the sim as a player's machine would: in a game folder
// of their own, with the environment and the user of the case, stopped by a
// signal or by the clock.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

struct Launch {
    std::vector<std::string> argv;
    fs::path folder;                // the working folder
    std::vector<std::string> set;   // NAME=value
    std::vector<std::string> unset; // names taken out of the environment
    bool asNobody = false;          // root reads and writes everything
    fs::path errors;                // where stderr goes
    int user = 65534;               // the user an asNobody launch plays as
};

inline pid_t Start(const Launch& l)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(l.folder.c_str()) != 0) _exit(120);
    for (const std::string& name : l.unset) unsetenv(name.c_str());
    for (const std::string& pair : l.set) {
        const size_t eq = pair.find('=');
        setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
    }
    std::FILE* err = std::fopen(l.errors.c_str(), "w");
    if (!err || dup2(fileno(err), 2) < 0 || !std::freopen("/dev/null", "w", stdout)) _exit(121);
    if (l.asNobody && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(l.user) != 0))
        _exit(122);
    std::vector<char*> argv;
    for (const std::string& a : l.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(123);
}

// The exit status; 128 + the signal for a process killed by one; -1 when it
// was still running after the given seconds (it is killed then).
inline int WaitFor(pid_t pid, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -2;
}

// True when the process is still there after the given seconds.
inline bool StaysUp(pid_t pid, double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

// True when a write left a file of its own beside the real one ("*.new").
inline bool HoldsLeftover(const fs::path& folder)
{
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".new") return true;
    return false;
}

// A fresh folder in the temporary folder that every user may enter and read.
inline fs::path FreshFolder(const std::string& name)
{
    std::string pattern = (fs::temp_directory_path() / ("koble-pipsa-" + name + "-XXXXXX")).string();
    const fs::path folder = mkdtemp(pattern.data());
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

// A game folder of its own: the game, its pictures and its sounds, as the
// build lays them out.
inline fs::path GameFolder(const std::string& name)
{
    const fs::path folder = FreshFolder(name);
    fs::copy(fs::path(GAME_DIR) / "koble-pipsa", folder / "koble-pipsa");
    fs::copy(fs::path(GAME_DIR) / "image", folder / "image");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", folder / "sound");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", folder / "Sound");
    return folder;
}
