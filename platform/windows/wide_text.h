// Windows names files in UTF-16; the game keeps every path in UTF-8 and
// converts at each call.
#pragma once

#include <string>

std::wstring WideText(const char* utf8);
std::string Utf8Text(const wchar_t* wide);
