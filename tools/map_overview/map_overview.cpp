// Writes an overview picture of every scrolling stage for judging its design:
// the whole layout (rows 4 to 18), one 16 by 16 block per cell, coloured by
// what the cell is, with a mark for things that spawn.
//
// usage: koble-pipsa-map-overview OUTPUT_FOLDER
// writes OUTPUT_FOLDER/stage-W-S.png for the nine 200-column stages.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stage/stage_map.h"

namespace {

constexpr int Cell = 16;
constexpr int FirstRow = 4;
constexpr int LastRow = 18;

struct Colour { uint8_t r, g, b; };

struct Look {
    Colour fill;
    bool mark;  // a dot in the middle: the cell spawns an object or enemy
};

Look LookOf(int v, int r)
{
    const Colour sky = r < 12 ? Colour{150, 200, 250} : Colour{170, 215, 250};
    if (v == 0) return {sky, false};
    if (v >= 1 && v <= 8) return {v % 2 ? Colour{60, 160, 60} : Colour{120, 80, 40}, false};
    if ((v >= 9 && v <= 16) || (v >= 83 && v <= 88)) return {Colour{200, 225, 240}, false};
    if (v == 17) return {{190, 90, 50}, false};
    if (v == 21) return {{240, 200, 40}, true};
    if (v == 23) return {{240, 120, 200}, true};
    if (v == 24) return {{110, 110, 120}, false};
    if (v == 26) return {{255, 255, 255}, true};
    if (v == 28) return {{40, 220, 90}, true};
    if (v == 29) return {sky, true};
    if (v == 65) return {{200, 200, 255}, false};
    if (v == 67) return {{70, 70, 220}, false};
    if (v == 69) return {{220, 170, 120}, true};
    if (v == 71) return {{255, 250, 120}, true};
    if (v >= 73 && v <= 76) return {v <= 74 ? Colour{80, 200, 200} : Colour{200, 80, 200}, v == 74 || v == 76};
    if (v == 79) return {{150, 60, 220}, true};
    if (v == 81) return {{230, 150, 255}, true};
    if (v == 99) return {{255, 60, 60}, true};
    if ((v >= 33 && v <= 41) || v == 51 || v == 52) return {{20, 20, 20}, true};
    return {{255, 0, 255}, false};
}

Colour MarkOf(int v)
{
    if (v == 29) return {250, 210, 0};
    if ((v >= 33 && v <= 41) || v == 51 || v == 52) return {255, 80, 80};
    return {0, 0, 0};
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<uint8_t*>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    for (int world = 0; world <= 2; ++world) {
        for (int stage = 0; stage <= 2; ++stage) {
            const StageRow& row = StageTable[world * 4 + stage + 1];
            const int width = row.width * Cell;
            const int height = (LastRow - FirstRow + 1) * Cell;
            std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
            for (int r = FirstRow; r <= LastRow; ++r) {
                for (int c = 0; c < row.width; ++c) {
                    const int v = row.map[r * row.width + c];
                    const Look look = LookOf(v, r);
                    const Colour mark = MarkOf(v);
                    for (int y = 0; y < Cell; ++y) {
                        for (int x = 0; x < Cell; ++x) {
                            const bool edge = x == 0 || y == 0;
                            const bool dot = look.mark && x >= 5 && x <= 10 && y >= 5 && y <= 10;
                            Colour px = dot ? mark : look.fill;
                            if (edge && v != 0 && v != 29) px = {static_cast<uint8_t>(px.r * 3 / 4),
                                                                 static_cast<uint8_t>(px.g * 3 / 4),
                                                                 static_cast<uint8_t>(px.b * 3 / 4)};
                            uint8_t* p = &rgb[(static_cast<size_t>((r - FirstRow) * Cell + y) * width + c * Cell + x) * 3];
                            p[0] = px.r;
                            p[1] = px.g;
                            p[2] = px.b;
                        }
                    }
                }
            }
            const std::string path = std::string(argv[1]) + "/stage-" + std::to_string(world) + "-" +
                                     std::to_string(stage) + ".png";
            if (!WritePng(path, width, height, rgb)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
