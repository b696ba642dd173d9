// Every picture the game loads: its file under image/, its size, and the
// tile size the game cuts it into (0 for a picture drawn whole).
#pragma once

struct PictureEntry {
    const char* name;
    int width, height;
    int tileWidth, tileHeight;
};

inline constexpr PictureEntry PictureCatalogue[] = {
    {"chip", 128, 256, 16, 16},      {"player1", 64, 16, 16, 16}, {"player2", 288, 64, 48, 32},
    {"kusudama", 240, 128, 80, 128}, {"bom", 160, 32, 32, 32},    {"stone", 32, 32, 0, 0},
    {"title", 256, 224, 0, 0},       {"back1", 256, 240, 0, 0},   {"back2", 256, 240, 0, 0},
    {"back3", 256, 240, 0, 0},       {"back5", 256, 240, 0, 0},   {"black", 256, 240, 0, 0},
};
