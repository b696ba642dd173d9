// The log file on a POSIX system: stderr becomes a stream that writes each
// line both to the terminal's stderr (file descriptor 2, as before) and to
// the log, so SDL's own messages are kept too.
#include "platform/log_file.h"

#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

int LogFd = -1;
size_t LoggedBytes;    // this run's, in the file
bool LeftOut;          // the rest of this run's lines are left out
std::string SaidSoFar; // this run's last lines, for a message box
constexpr size_t SaidKept = 2048;

// One write of this run to the log, under a lock: a second copy of the game
// trims the file under the same lock, so neither cuts the other's lines.
// Past KeptBytes of this run's, the lines that still fit go in, up to the
// end of the last whole one, then a line saying the rest are left out.
void AppendToLog(const char* text, size_t size)
{
    if (LogFd < 0 || LeftOut) return;
    static const char cut[] = "(the rest of this run's lines are left out)\n";
    const bool cutShort = LoggedBytes + size > KeptBytes;
    if (cutShort) {
        const std::string_view fits(text, KeptBytes - LoggedBytes);
        const size_t lineEnd = fits.rfind('\n');
        size = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    }
    flock(LogFd, LOCK_EX);
    const ssize_t written = size > 0 ? write(LogFd, text, size) : 0;
    const ssize_t noted = cutShort ? write(LogFd, cut, sizeof cut - 1) : 0;
    flock(LogFd, LOCK_UN);
    if (written > 0) LoggedBytes += (size_t)written;
    if (noted > 0) LoggedBytes += (size_t)noted;
    LeftOut = cutShort;
}

ssize_t WriteBoth(void*, const char* text, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(STDERR_FILENO, text + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += (size_t)n;
    }
    AppendToLog(text, size);
    SaidSoFar.append(text, size);
    if (SaidSoFar.size() > SaidKept) SaidSoFar.erase(0, SaidSoFar.size() - SaidKept);
    return (ssize_t)size;
}

// The old log's end, read under the lock, trimmed and written back in place.
bool TrimAndMark(int fd, const std::string& run)
{
    std::string old;
    char chunk[16384];
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0 || lseek(fd, size > (off_t)TailRead ? size - (off_t)TailRead : 0, SEEK_SET) < 0) return false;
    for (ssize_t n; old.size() < TailRead && (n = read(fd, chunk, sizeof chunk)) > 0;) old.append(chunk, (size_t)n);
    const std::string kept = TrimmedLog(old) + RunMark + run + "\n";
    if (ftruncate(fd, 0) != 0) return false;
    return write(fd, kept.data(), kept.size()) == (ssize_t)kept.size();
}

} // namespace

// The file first, then stderr through both; without a file (no folder for
// it, or it cannot be written) stderr still keeps what it said for a box.
void StartLogFile(const std::string& path, const std::string& run)
{
    if (!path.empty()) MakeFolders(std::filesystem::path(path).parent_path().c_str());
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool kept = fd >= 0;
    if (kept) {
        flock(fd, LOCK_EX);
        kept = TrimAndMark(fd, run);
        flock(fd, LOCK_UN);
    }
    const int why = errno;
    if (kept) LogFd = fd;
    else if (fd >= 0) close(fd);
    if (!kept && !path.empty())
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep a log in %s: %s\n", path.c_str(), std::strerror(why));
    static cookie_io_functions_t both = {nullptr, WriteBoth, nullptr, nullptr};
    if (std::FILE* tee = fopencookie(nullptr, "w", both)) {
        std::setvbuf(tee, nullptr, _IOLBF, 0);
        stderr = tee;
    }
}

std::string LinesSaidSoFar() { return SaidSoFar; }
