// The game keeps every path in UTF-8; std::filesystem reads a plain string
// in the system's own code page, which on Windows loses every letter outside
// it. These two cross between the two on every system.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
