#include "platform/replace_file.h"

#include <signal.h>
#include <unistd.h>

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
    const std::string start = file.filename().string() + ".";
    for (fs::directory_iterator it(folder, err), end; !err && it != end; it.increment(err)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= start.size() + 4 || name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - 4, 4, ".new") != 0)
            continue;
        const std::string number = name.substr(start.size(), name.size() - start.size() - 4);
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t owner = (pid_t)std::atol(number.c_str());
        if (owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) fs::remove(it->path(), err);
    }
}

} // namespace

std::string ReplacementName(const std::string& path) { return path + "." + std::to_string(getpid()) + ".new"; }

int ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temp = ReplacementName(path);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return errno;
    int failure = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : errno;
    if (std::fflush(file) != 0 && !failure) failure = errno;
    if (fsync(fileno(file)) != 0 && !failure) failure = errno;
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) std::remove(temp.c_str());
    else RemoveLeftovers(path);
    return failure;
}
