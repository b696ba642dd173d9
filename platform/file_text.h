// A player's file read whole into memory, up to a size the file's kind never
// comes near, so that a device, a runaway pipe or a folder given in its place
// cannot eat the memory or pass for an empty file.
#pragma once

#include <cstddef>
#include <string>

// The bytes of the file at path, when it holds at most maxBytes. False, with
// why in error (the system's reason, or "larger than N MiB"), otherwise.
bool ReadFileText(const std::string& path, size_t maxBytes, std::string& text, std::string& error);
