/*
 * Replaces a file by way of a temporary one. ReplaceFile resolves links first, so the temporary
 * lands in the real file's folder, then writes, flushes, closes and moves it, keeping the first
 * error met. Success leads to a sweep of leftovers, failure to removal of the temporary.
 */
#include "platform/replace_file.h"

#include "platform/file_calls.h"
#include "platform/path_text.h"
#include "platform/process_calls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// "<name>.<digits>.new" beside the file, of a process that is gone.
void RemoveLeftovers(const fs::path& file)
{
    std::error_code err;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string start = Utf8Of(file.filename()) + ".";
    for (fs::directory_iterator it(folder, err), end; !err && it != end; it.increment(err)) {
        const std::string name = Utf8Of(it->path().filename());
        // At least one character must stand between start and ".new", which also keeps the
        // subtraction below from wrapping. For "best.dat", "best.dat.123.new" has 16 characters
        // against 9 + 4, leaving "123".
        if (name.size() <= start.size() + 4 || name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - 4, 4, ".new") != 0)
            continue;
        const std::string number = name.substr(start.size(), name.size() - start.size() - 4);
        // Nine digits at most fit a 32-bit long, so atol cannot overflow.
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const long owner = std::atol(number.c_str());
        if (owner != ThisProcessNumber() && ProcessGone(owner)) fs::remove(it->path(), err);
    }
}

// The file a link names, through any links to links: replacing it keeps the
// link, which a player may have made to keep the file elsewhere.
std::string LinkedFile(const std::string& path)
{
    constexpr int MostLinks = 40;
    fs::path file = PathOf(path);
    std::error_code err;
    // The bound ends a circle of links.
    for (int i = 0; i < MostLinks && fs::is_symlink(file, err); i++) {
        const fs::path target = fs::read_symlink(file, err);
        if (err) break;
        // A relative target counts from the link's own folder, not the working directory.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return Utf8Of(file);
}

} // namespace

std::string ReplacementName(const std::string& path)
{
    return path + "." + std::to_string(ThisProcessNumber()) + ".new";
}

int ReplaceFile(const std::string& named, const std::string& bytes)
{
    const std::string path = LinkedFile(named);
    const std::string temp = ReplacementName(path);
    std::FILE* file = OpenFile(temp.c_str(), "wb");
    if (!file) return errno;
    int failure = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : errno;
    if (const int flushed = FlushFileToDisk(file); flushed != 0 && !failure) failure = flushed;
    // Closed even after a failed write, and before the move; buffered bytes may fail only here.
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (!failure) failure = MoveFileOver(temp.c_str(), path.c_str());
    if (failure) RemoveFile(temp.c_str());
    else RemoveLeftovers(PathOf(path));
    return failure;
}
