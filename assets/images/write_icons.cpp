#include "assets/images/write_icons.h"

#include "assets/images/png_file.h"
#include "assets/images/write_images.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tile 0 of player1: she stands facing right.
constexpr int TileSide = 16;

} // namespace

int WriteIcons(const char* iconDir)
{
    Palette palette;
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    if (ReadPictureSources(ASSET_SOURCE_DIR, palette, names, pictures) != 0) return 1;
    const Picture* heroine = nullptr;
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == "player1") heroine = &pictures[i];
    if (!heroine) {
        std::fprintf(stderr, "koble-pipsa-assets: no picture of PIPSA to draw the icon from\n");
        return 1;
    }
    for (int size : IconSizes) {
        const int grow = size / TileSide;
        Picture icon;
        icon.width = size;
        icon.height = size;
        icon.cells.resize(size * size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                icon.cells[y * size + x] = heroine->cells[y / grow * heroine->width + x / grow];
        const std::filesystem::path folder =
            std::filesystem::path(iconDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code err;
        std::filesystem::create_directories(folder, err);
        const std::string path = (folder / "koble-pipsa.png").string();
        if (err || !WritePng(path, icon, palette)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
