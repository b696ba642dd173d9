#include "platform/file_text.h"

#include "platform/file_calls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool ReadFileText(const std::string& path, size_t maxBytes, std::string& text, std::string& error)
{
    text.clear();
    std::FILE* file = OpenFile(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // One byte past the limit is enough to know the file is too big.
    char buffer[65536];
    size_t got = 0;
    while (text.size() <= maxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // A folder opens but will not read.
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0) error = std::strerror(readError);
    else if (text.size() > maxBytes) error = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
    else return true;
    text.clear();
    return false;
}
