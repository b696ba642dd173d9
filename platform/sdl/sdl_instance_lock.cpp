// One copy of the game at a time: the first holds an exclusive lock on a
// file named after its title, and the lock dies with the process.
#include "platform/sdl/sdl_parts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
int LockFd = -1;
}

bool TakeInstanceLock(const char* title)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code err;
    std::filesystem::path folder = runtime && runtime[0] ? std::filesystem::path(runtime)
                                                         : std::filesystem::temp_directory_path(err);
    if (err) folder = "/tmp";
    const std::filesystem::path file = folder / (std::string(title) + ".lock");
    LockFd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file to hold we cannot tell; let this copy run.
    if (LockFd < 0) return true;
    if (flock(LockFd, LOCK_EX | LOCK_NB) != 0) {
        close(LockFd);
        LockFd = -1;
        return false;
    }
    return true;
}

void ReleaseInstanceLock()
{
    if (LockFd >= 0) close(LockFd);
    LockFd = -1;
}
