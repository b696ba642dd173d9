// On Windows each UTF-8 path becomes UTF-16 for the wide calls; the narrow
// ones would read it in the machine's code page and lose every letter
// outside it.
#include "platform/file_calls.h"
#include "platform/windows/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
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

// Who the file at path is: its volume and its number there.
bool FileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION& info)
{
    const HANDLE file = CreateFileW(WideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known;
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

bool SameFile(const char* one, const char* other)
{
    BY_HANDLE_FILE_INFORMATION a, b;
    return FileIdentity(one, a) && FileIdentity(other, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

int CreateFileToWrite(const char* path)
{
    return _wopen(WideText(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

// Windows writes at an offset through the file's handle.
long WriteFileAt(int file, const char* bytes, size_t size, long long offset)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    OVERLAPPED at{};
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    DWORD written = 0;
    // At most what a long (32 bits here) can count; the caller writes the rest next.
    const DWORD piece = (DWORD)std::min<size_t>(size, 1u << 30);
    if (WriteFile(handle, bytes, piece, &written, &at)) return (long)written;
    errno = ErrnoOf(GetLastError());
    return -1;
}

int CutFile(int file, long long size) { return _chsize_s(file, size); }

int SyncFile(int file) { return _commit(file) == 0 ? 0 : errno; }

int CloseFile(int file) { return _close(file) == 0 ? 0 : errno; }
