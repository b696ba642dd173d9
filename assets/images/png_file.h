// Writes pictures as 8-bit RGBA PNG files.
#pragma once

#include "assets/images/picture_source.h"

#include <string>

// Writes picture, coloured from palette ('.' fully transparent), to path.
// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture, const Palette& palette);
