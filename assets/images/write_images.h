// Draws every picture of the game and writes the PNG files.
#pragma once

#include "assets/images/picture_source.h"

#include <string>
#include <vector>

// Reads the palette and every picture source under sourceDir (assets/).
// A source that is missing is reported and left out of pictures (names
// keeps the order); a source with a fault stops the reading. 0 on success.
int ReadPictureSources(const char* sourceDir, Palette& palette, std::vector<std::string>& names,
                       std::vector<Picture>& pictures);

// Writes every picture into imageDir (which exists). Returns 0 on success.
int WriteImages(const char* imageDir);

// Reads one picture source against the palette and reports its faults.
// Returns 0 when it is sound.
int CheckPictureSource(const char* sourcePath);
