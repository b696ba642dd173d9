// The log file on Windows. A window program has no console to write to, so
// stderr goes to the log's end and nowhere else; what this run said, for a
// message box, is read back from the log after this run's first line.
#include "platform/file_calls.h"
#include "platform/log_file.h"
#include "platform/path_text.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string LogPath;
std::string RunLine; // this run's first line in the log, its mark included
constexpr size_t SaidKept = 2048;

// The old log, read under a lock of the whole file, trimmed and written back
// in place: a second copy starting at once waits for the lock, so neither
// cuts the other's lines.
bool TrimAndMark(HANDLE file)
{
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return false;
    // Only the old log's end is read.
    LARGE_INTEGER size{}, from{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > (LONGLONG)TailRead) from.QuadPart = size.QuadPart - TailRead;
    std::string old;
    char chunk[16384];
    DWORD got = 0;
    if (SetFilePointerEx(file, from, nullptr, FILE_BEGIN))
        while (old.size() < TailRead && ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
            old.append(chunk, got);
    const std::string kept = TrimmedLog(old) + RunLine;
    DWORD written = 0;
    const bool done = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file) &&
                      WriteFile(file, kept.data(), (DWORD)kept.size(), &written, nullptr) && written == kept.size();
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    return done;
}

} // namespace

// Without a log (no folder for it, or it cannot be written) the lines go
// where stderr went before, and a box has none of them to show.
void StartLogFile(const std::string& path, const std::string& run)
{
    if (path.empty()) return;
    MakeFolders(Utf8Of(PathOf(path).parent_path()).c_str());
    RunLine = std::string(RunMark) + run + "\n";
    const HANDLE file = CreateFileW(WideText(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool kept = file != INVALID_HANDLE_VALUE && TrimAndMark(file);
    const DWORD why = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // Each line goes out as it is written, at the end of the file whatever
    // another copy wrote meanwhile.
    if (kept && _wfreopen(WideText(path.c_str()).c_str(), L"ab", stderr)) {
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        LogPath = path;
        return;
    }
    std::fprintf(stderr, "KOBLE PIPSA: cannot keep a log in %s (Windows error %lu)\n", path.c_str(),
                 (unsigned long)why);
}

// This run's lines: from after its first line to the next run's, if another
// copy started since.
std::string LinesSaidSoFar()
{
    if (LogPath.empty()) return std::string();
    std::fflush(stderr);
    std::string log;
    if (std::FILE* file = OpenFile(LogPath.c_str(), "rb")) {
        char chunk[16384];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) log.append(chunk, got);
        std::fclose(file);
    }
    const size_t line = log.rfind(RunLine);
    if (line == std::string::npos) return std::string();
    const size_t from = line + RunLine.size();
    const size_t next = log.find(std::string("\n") + RunMark, from - 1);
    std::string said = log.substr(from, next == std::string::npos ? std::string::npos : next + 1 - from);
    if (said.size() > SaidKept) said.erase(0, said.size() - SaidKept);
    return said;
}
