// On POSIX systems a path is bytes: UTF-8 passes straight through.
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

std::FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

int FlushFileToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0) return errno;
    return fsync(fileno(file)) == 0 ? 0 : errno;
}

int MoveFileOver(const char* from, const char* to) { return std::rename(from, to) == 0 ? 0 : errno; }

int RemoveFile(const char* path) { return std::remove(path) == 0 ? 0 : errno; }

// Each folder made is its owner's alone (0700), as the XDG rule asks of the
// base folders it names, ~/.local/share and the like, when they are missing.
int MakeFolders(const char* path)
{
    std::filesystem::path made;
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        made /= part;
        if (mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // A folder that is there is there, whatever the system says of
        // making it again: the web page's answers "/" with EINVAL.
        const int failure = errno;
        std::error_code err;
        if (!std::filesystem::is_directory(made, err)) return failure;
    }
    std::error_code err;
    return std::filesystem::is_directory(path, err) ? 0 : ENOTDIR;
}

int FileThere(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? EISDIR : 0;
}

bool SameFile(const char* one, const char* other)
{
    struct stat a, b;
    return stat(one, &a) == 0 && stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int CreateFileToWrite(const char* path) { return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }

long WriteFileAt(int file, const char* bytes, size_t size, long long offset)
{
    return (long)pwrite(file, bytes, size, (off_t)offset);
}

int CutFile(int file, long long size) { return ftruncate(file, (off_t)size) == 0 ? 0 : errno; }

int SyncFile(int file) { return fsync(file) == 0 ? 0 : errno; }

int CloseFile(int file) { return close(file) == 0 ? 0 : errno; }
