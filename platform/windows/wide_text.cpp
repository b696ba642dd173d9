/*
 * Converts null-terminated text between UTF-8 and UTF-16, asking Windows for the size first and
 * then filling a string of that size; a failed size call gives an empty string.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

// Bytes that are not UTF-8 become U+FFFD rather than cutting the text short.
std::wstring WideText(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    // Passing -1 makes the count include the terminator: "ab" measures 3 and is cut to 2.
    wide.resize(length - 1);
    return wide;
}

std::string Utf8Text(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(length - 1);
    return utf8;
}
