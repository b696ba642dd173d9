/*
 * Builds the shown text byte by byte; a backslash already in it passes unchanged.
 */
#include "platform/printable_text.h"

#include <cstdio>

std::string PrintableText(const std::string& text)
{
    std::string shown;
    // Unsigned, so byte 0xe9 becomes \xe9 instead of a sign-extended ffffffe9.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown += (char)c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown;
}
