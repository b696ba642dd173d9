#include "platform/path_text.h"

// char8_t text is UTF-8 to std::filesystem everywhere; on POSIX systems its
// bytes pass as they are, so a name that is no UTF-8 still names its file.
std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
