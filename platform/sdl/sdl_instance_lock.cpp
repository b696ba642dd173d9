// One copy of the game at a time for each user: the first holds an exclusive
// lock on a file named after its title, and the lock dies with the process.
#include "platform/sdl/sdl_parts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int LockFd = -1;

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

// A folder of the temporary folder made for this user alone: one that is a
// link, or that someone else made first, is no place for our lock.
bool OwnFolder(const fs::path& folder)
{
    mkdir(folder.c_str(), 0700);
    struct stat info;
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0077) == 0;
}

} // namespace

// The session's runtime folder; without one, the user's cache folder; for a
// user without a home, a folder of their own in the temporary folder. Never
// a file every user shares, where another user's lock would be ours. Empty
// when there is nowhere to put it.
std::string InstanceLockPath(const char* title)
{
    const std::string name = std::string(title) + ".lock";
    if (const char* runtime = Variable("XDG_RUNTIME_DIR")) return (fs::path(runtime) / name).string();
    std::error_code err;
    fs::path cache;
    if (const char* xdgCache = Variable("XDG_CACHE_HOME")) cache = xdgCache;
    else if (const char* home = Variable("HOME")) cache = fs::path(home) / ".cache";
    if (!cache.empty()) {
        const fs::path folder = cache / "koble-pipsa";
        fs::create_directories(folder, err);
        if (!err && fs::is_directory(folder, err)) return (folder / name).string();
    }
    fs::path temp = fs::temp_directory_path(err);
    if (err) temp = "/tmp";
    const fs::path folder = temp / ("koble-pipsa-" + std::to_string(getuid()));
    return OwnFolder(folder) ? (folder / name).string() : std::string();
}

bool TakeInstanceLock(const char* title)
{
    const std::string file = InstanceLockPath(title);
    // Without a lock file to hold we cannot tell; let this copy run.
    if (file.empty()) return true;
    LockFd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
