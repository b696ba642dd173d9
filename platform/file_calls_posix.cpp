// On POSIX systems a path is bytes: UTF-8 passes straight through.
#include "platform/file_calls.h"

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

int MakeFolders(const char* path)
{
    std::error_code err;
    std::filesystem::create_directories(path, err);
    return err ? err.value() : 0;
}

int FileThere(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? EISDIR : 0;
}
