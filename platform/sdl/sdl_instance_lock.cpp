// One copy of the game at a time for each user and best-score file: the
// first holds an exclusive lock on a file named after its title, and the
// lock dies with the process.
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int LockFd = -1;
std::string LockFolder;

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

void KeepLockIn(const char* folder) { LockFolder = folder; }

// The folder of the best-score file first: copies that would share it share
// the lock, whatever their environment says of runtime folders. Where that
// folder cannot hold it (a read-only game folder, no home), the session's
// runtime folder when it names one absolutely; last, a folder of this user's
// own in /tmp. Never a file every user shares, where another user's lock
// would be ours.
bool TakeInstanceLock(const char* title)
{
    const std::string name = std::string(title) + ".lock";
    std::vector<fs::path> folders;
    std::error_code err;
    if (!LockFolder.empty()) folders.push_back(fs::absolute(LockFolder, err));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') folders.push_back(runtime);
    folders.push_back("/tmp/koble-pipsa-" + std::to_string(getuid()));
    for (size_t i = 0; i < folders.size(); i++) {
        if (i + 1 == folders.size() && !OwnFolder(folders[i])) break;
        LockFd = open((folders[i] / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (LockFd < 0) continue;
        if (flock(LockFd, LOCK_EX | LOCK_NB) == 0) return true;
        close(LockFd);
        LockFd = -1;
        return false;
    }
    // Without a lock file to hold we cannot tell; let this copy run.
    return true;
}

void ReleaseInstanceLock()
{
    if (LockFd >= 0) close(LockFd);
    LockFd = -1;
}
