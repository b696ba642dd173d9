// Writes an overview picture of every scrolling stage for judging its design:
// the whole layout (rows 4 to 18) at the pictures' own size, 16 by 16 pixels
// a cell, each cell drawn with the tile of what it is or becomes: ground and
// scenery as the map draws them, objects and enemies as they first appear.
//
// usage: koble-pipsa-map-overview OUTPUT_FOLDER [CHIP_PNG]
// writes OUTPUT_FOLDER/stage-W-S.png for the nine 200-column stages.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stage/cell_code.h"
#include "stage/stage_map.h"

namespace {

constexpr int Cell = 16;
constexpr int FirstRow = 4;
constexpr int LastRow = 18;
constexpr int NoTile = -1;
constexpr uint8_t Sky[3] = {150, 205, 245};

// The chip tile that shows a cell code, or NoTile for an empty cell.
int TileOf(int v)
{
    if ((v >= CellFirstGround && v <= CellLastScenery) || v == CellHardBlock ||
        (v >= CellFirstTallScenery && v <= CellLastTallScenery))
        return v - 1;
    if (v >= CellBeltRightSlow && v <= CellBeltLeftFast) return 72;
    switch (v) {
    case CellBrick: return 16;
    case CellCoinBox:
    case CellPowerBox: return 20;
    case CellCheckpoint: return 25;
    case CellExtraLife: return 27;
    case CellCoin: return 28;
    case CellToggleOpen: return 64;
    case CellToggleSolid: return 67;
    case CellCrumbleBlock: return 68;
    case CellLightSwitch:
    case CellLamp: return 70;
    case CellWarpEntrance:
    case CellWarpExit: return 76;
    case CellPowerUp: return 30;
    case CellDrifter:
    case CellDrifterSource: return 26;
    case CellWalker:
    case CellRunner: return 32;
    case CellHopper:
    case CellJumper: return 34;
    case CellLeafThrower: return 40;
    case CellBoomerangThrower: return 48;
    case CellFreezer: return 55;
    case CellFlyer: return 36;
    case CellCircler: return 38;
    default: return NoTile;
    }
}

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

bool ReadPng(const std::string& path, Rgba& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = (int)image.width;
    out.height = (int)image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// Draws one cell: the sky, then the tile over it; a code with no picture of
// its own (the Kusudama) is a bright block, so nothing in a layout hides.
void DrawCell(std::vector<uint8_t>& rgb, int width, int left, int top, int v, const Rgba& chip)
{
    const int tile = TileOf(v);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(top + y) * width + left + x) * 3];
            int colour[3] = {Sky[0], Sky[1], Sky[2]};
            if (tile != NoTile) {
                const int sx = (tile % 8) * Cell + x;
                const int sy = (tile / 8) * Cell + y;
                const uint8_t* s = &chip.pixels[(static_cast<size_t>(sy) * chip.width + sx) * 4];
                for (int c = 0; c < 3; ++c) colour[c] = (s[c] * s[3] + colour[c] * (255 - s[3])) / 255;
            } else if (v != 0) {
                colour[0] = 255, colour[1] = 40, colour[2] = v == CellKusudama ? 90 : 255;
            }
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(colour[c]);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [CHIP_PNG]\n", argv[0]);
        return 2;
    }
    const std::string chipPath = argc == 3 ? argv[2] : std::string(GAME_DIR) + "/image/chip.png";
    Rgba chip;
    if (!ReadPng(chipPath, chip) || chip.width != 128 || chip.height != 256) {
        std::fprintf(stderr, "cannot read the 128 by 256 tile sheet %s\n", chipPath.c_str());
        return 1;
    }
    for (int world = 0; world <= 2; ++world) {
        for (int stage = 0; stage <= 2; ++stage) {
            const StageRow& row = StageLayout(world, stage);
            const int width = row.width * Cell;
            const int height = (LastRow - FirstRow + 1) * Cell;
            std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
            for (int r = FirstRow; r <= LastRow; ++r)
                for (int c = 0; c < row.width; ++c)
                    DrawCell(rgb, width, c * Cell, (r - FirstRow) * Cell, row.map[r * row.width + c], chip);
            const std::string path =
                std::string(argv[1]) + "/stage-" + std::to_string(world) + "-" + std::to_string(stage) + ".png";
            if (!WritePng(path, width, height, rgb)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
