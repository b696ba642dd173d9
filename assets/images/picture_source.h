// The text form of every picture: a palette of named colours and sources
// made of directives and rows of palette characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One colour per printable character; '.' is always transparent.
struct Palette {
    bool known[128];
    uint8_t rgb[128][3];
};

// A picture held as palette characters, one per pixel, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<char> cells;
};

// Reads "CHAR #RRGGBB name" lines ('#' lines are comments). On failure
// fills error with "name:line: what" and returns false.
bool ParsePalette(const std::string& text, const std::string& name, Palette& palette, std::string& error);

// Reads one picture source (the directives are listed in picture_source.cpp).
// On failure fills error with "name:line: what" and returns false.
bool ParsePicture(const std::string& text, const std::string& name, const Palette& palette, Picture& picture,
                  std::string& error);

// Reads a whole file into text; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);
