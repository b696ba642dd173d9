#include "assets/images/write_icons.h"

#include "assets/images/png_file.h"
#include "assets/images/write_images.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tile 0 of player1: she stands facing right.
constexpr int TileSide = 16;

// Her picture from the sources; false, said on stderr, when it cannot be had.
bool ReadHeroine(Palette& palette, Picture& heroine)
{
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    if (ReadPictureSources(ASSET_SOURCE_DIR, palette, names, pictures) != 0) return false;
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == "player1") {
            heroine = pictures[i];
            return true;
        }
    std::fprintf(stderr, "koble-pipsa-assets: no picture of PIPSA to draw the icon from\n");
    return false;
}

// Her first tile at size by size, each pixel grown to a square.
Picture IconPicture(const Picture& heroine, int size)
{
    const int grow = size / TileSide;
    Picture icon;
    icon.width = size;
    icon.height = size;
    icon.cells.resize(size * size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) icon.cells[y * size + x] = heroine.cells[y / grow * heroine.width + x / grow];
    return icon;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

int WriteIcons(const char* iconDir)
{
    Palette palette;
    Picture heroine;
    if (!ReadHeroine(palette, heroine)) return 1;
    for (int size : IconSizes) {
        const std::filesystem::path folder =
            std::filesystem::path(iconDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code err;
        std::filesystem::create_directories(folder, err);
        const std::string path = (folder / "koble-pipsa.png").string();
        if (err || !WritePng(path, IconPicture(heroine, size), palette)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// An icon file is a 6-byte header (0, type 1, the count), a 16-byte entry
// for each picture (width and height, 0 meaning 256; no palette; one plane;
// 32 bits a pixel; the picture's size and where it starts), then the
// pictures, each a whole PNG file.
int WriteWindowsIcon(const char* file)
{
    Palette palette;
    Picture heroine;
    if (!ReadHeroine(palette, heroine)) return 1;
    std::vector<std::vector<uint8_t>> pngs;
    for (int size : IconSizes) pngs.push_back(PngBytes(IconPicture(heroine, size), palette));
    constexpr int HeaderSize = 6, EntrySize = 16;
    std::vector<uint8_t> icon;
    PutLittleEndian(icon, 0, 2);
    PutLittleEndian(icon, 1, 2);
    PutLittleEndian(icon, static_cast<uint32_t>(pngs.size()), 2);
    uint32_t at = HeaderSize + EntrySize * static_cast<uint32_t>(pngs.size());
    for (size_t i = 0; i < pngs.size(); i++) {
        const int side = IconSizes[i] >= 256 ? 0 : IconSizes[i];
        icon.insert(icon.end(), {static_cast<uint8_t>(side), static_cast<uint8_t>(side), 0, 0});
        PutLittleEndian(icon, 1, 2);
        PutLittleEndian(icon, 32, 2);
        PutLittleEndian(icon, static_cast<uint32_t>(pngs[i].size()), 4);
        PutLittleEndian(icon, at, 4);
        at += static_cast<uint32_t>(pngs[i].size());
    }
    for (const std::vector<uint8_t>& png : pngs) {
        if (png.empty()) return 1;
        icon.insert(icon.end(), png.begin(), png.end());
    }
    if (!WriteBytes(file, icon)) {
        std::fprintf(stderr, "%s: cannot write\n", file);
        return 1;
    }
    return 0;
}
