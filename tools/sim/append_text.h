// printf into the end of a string: the sim's lines are built whole, so they
// can be hashed as well as printed.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
inline void
AppendText(std::string& out, const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) return;
    if ((size_t)n < sizeof small) {
        out.append(small, (size_t)n);
        return;
    }
    const size_t at = out.size();
    out.resize(at + (size_t)n + 1);
    va_start(args, format);
    std::vsnprintf(&out[at], (size_t)n + 1, format, args);
    va_end(args);
    out.resize(at + (size_t)n);
}
