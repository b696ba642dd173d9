// Text from a player's file as a message may show it.
#pragma once

#include <string>

// Bytes outside printable ASCII (a NUL, a stray escape, half a UTF-8
// character) become \xNN, so a bad file cannot write raw control bytes to the
// terminal.
std::string PrintableText(const std::string& text);
