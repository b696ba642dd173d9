// Writes pictures as 8-bit RGBA PNG files.
#pragma once

#include "assets/images/picture_source.h"

#include <cstdint>
#include <string>
#include <vector>

// The PNG file of picture, coloured from palette ('.' fully transparent);
// empty when it cannot be packed.
std::vector<uint8_t> PngBytes(const Picture& picture, const Palette& palette);
// The PNG file of width by height pixels of 8-bit RGBA, row by row.
std::vector<uint8_t> RgbaPngBytes(int width, int height, const std::vector<uint8_t>& rgba);

// Writes bytes to path; false when the file cannot be written.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Writes picture, coloured from palette ('.' fully transparent), to path.
// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture, const Palette& palette);

// Writes width by height pixels of 8-bit RGBA, row by row, to path.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
