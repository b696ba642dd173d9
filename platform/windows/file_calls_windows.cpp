// On Windows each UTF-8 path becomes UTF-16 for the wide calls; the narrow
// ones would read it in the machine's code page and lose every letter
// outside it.
#include "platform/file_calls.h"
#include "platform/windows/wide_text.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>

namespace {

int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
    }
}

} // namespace

std::FILE* OpenFile(const char* path, const char* mode)
{
    return _wfopen(WideText(path).c_str(), WideText(mode).c_str());
}

int FlushFileToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0) return errno;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE) return EBADF;
    return FlushFileBuffers(handle) ? 0 : ErrnoOf(GetLastError());
}

// Write-through: the call returns once the new name is on the disk.
int MoveFileOver(const char* from, const char* to)
{
    const BOOL moved =
        MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return moved ? 0 : ErrnoOf(GetLastError());
}

int RemoveFile(const char* path) { return DeleteFileW(WideText(path).c_str()) ? 0 : ErrnoOf(GetLastError()); }

int MakeFolders(const char* path)
{
    std::error_code err;
    std::filesystem::create_directories(std::filesystem::path(WideText(path)), err);
    return err ? EIO : 0;
}

int FileThere(const char* path)
{
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ErrnoOf(GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : 0;
}
