// Writes pictures as 8-bit RGBA PNG files.
#pragma once

#include "assets/images/picture_source.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes picture, coloured from palette ('.' fully transparent), to path.
// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture, const Palette& palette);

// Writes width by height pixels of 8-bit RGBA, row by row, to path.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
