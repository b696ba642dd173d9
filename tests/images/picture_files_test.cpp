// The pictures the build writes into the game folder, read back the way the
// game reads them (SDL_image), and the picture source reader's complaints.
#include "stage/stage_map.h"
#include "tests/support/own_home.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rgba {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> pixels;
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool LoadRgba(const std::string& path, Rgba& out)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    out.hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
}

std::string ImagePath(const std::string& name) { return std::string(GAME_DIR) + "/image/" + name + ".png"; }

bool TileEmpty(const Rgba& sheet, int tile, int tileW, int tileH)
{
    int across = sheet.width / tileW;
    int ox = tile % across * tileW, oy = tile / across * tileH;
    for (int y = 0; y < tileH; ++y)
        for (int x = 0; x < tileW; ++x)
            if (sheet.At(ox + x, oy + y)[3] != 0) return false;
    return true;
}

struct Sheet {
    const char* name;
    int width, height, tileWidth, tileHeight;
    std::vector<int> drawn; // tiles the game draws; empty for whole pictures
};

const std::vector<int> ChipDrawn = [] {
    std::vector<int> t;
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i) t.push_back(i);
    };
    range(0, 5), range(8, 17), range(20, 21), t.push_back(23), range(25, 53), t.push_back(55);
    range(64, 79), range(82, 87), range(96, 100), range(104, 105), range(108, 113);
    t.push_back(118), t.push_back(126), t.push_back(127);
    return t;
}();

const Sheet Sheets[] = {
    {"chip", 128, 256, 16, 16, ChipDrawn},
    {"player1", 64, 16, 16, 16, {0, 1, 2}},
    {"player2", 288, 64, 48, 32, {0, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
    {"kusudama", 240, 128, 80, 128, {0, 1, 2}},
    {"bom", 160, 32, 32, 32, {0, 1, 2, 3, 4}},
    {"stone", 32, 32, 0, 0, {}},
    {"title", 256, 224, 0, 0, {}},
    {"back1", 256, 240, 0, 0, {}},
    {"back2", 256, 240, 0, 0, {}},
    {"back3", 256, 240, 0, 0, {}},
    {"back5", 256, 240, 0, 0, {}},
    {"black", 256, 240, 0, 0, {}},
};

TEST(PictureFiles, EverySheetHasItsSizeAlphaAndEveryDrawnTile)
{
    for (const Sheet& sheet : Sheets) {
        SCOPED_TRACE(sheet.name);
        Rgba image;
        ASSERT_TRUE(LoadRgba(ImagePath(sheet.name), image)) << IMG_GetError();
        EXPECT_TRUE(image.hasAlpha);
        EXPECT_EQ(image.width, sheet.width);
        EXPECT_EQ(image.height, sheet.height);
        if (image.width != sheet.width || image.height != sheet.height || sheet.tileWidth == 0) continue;
        for (int tile : sheet.drawn)
            EXPECT_FALSE(TileEmpty(image, tile, sheet.tileWidth, sheet.tileHeight)) << "tile " << tile;
    }
}

TEST(PictureFiles, ChipTilesNoOneDrawsStayClear)
{
    Rgba chip;
    ASSERT_TRUE(LoadRgba(ImagePath("chip"), chip));
    ASSERT_EQ(chip.width, 128);
    std::set<int> drawn(ChipDrawn.begin(), ChipDrawn.end());
    for (int tile = 0; tile < 128; ++tile)
        if (!drawn.count(tile)) {
            EXPECT_TRUE(TileEmpty(chip, tile, 16, 16)) << "tile " << tile;
        }
}

TEST(PictureFiles, BlackOverlayIsOpaqueBlack)
{
    Rgba black;
    ASSERT_TRUE(LoadRgba(ImagePath("black"), black));
    int wrong = 0;
    for (int i = 0; i < black.width * black.height; ++i) {
        const uint8_t* p = &black.pixels[i * 4];
        wrong += p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 255;
    }
    EXPECT_EQ(wrong, 0);
}

// Copies stand side by side, so the last column must join the first as
// smoothly as neighbouring columns inside the picture join each other.
TEST(PictureFiles, BackgroundsWrapWithoutASeam)
{
    for (const char* name : {"back1", "back2", "back3", "back5"}) {
        SCOPED_TRACE(name);
        Rgba back;
        ASSERT_TRUE(LoadRgba(ImagePath(name), back));
        auto columnStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < back.height; ++y)
                for (int c = 0; c < 4; ++c) sum += std::abs(back.At(a, y)[c] - back.At(b, y)[c]);
            return sum / back.height;
        };
        double inside = 0;
        for (int x = 0; x + 1 < back.width; ++x) inside += columnStep(x, x + 1);
        inside /= back.width - 1;
        EXPECT_LE(columnStep(back.width - 1, 0), 2 * inside + 8) << "steps inside average " << inside;
        for (int y = 0; y < back.height; ++y) EXPECT_EQ(back.At(0, y)[3], 255) << "row " << y;
    }
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(const uint8_t* rgb)
{
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The status line, GAME OVER and the closing room's texts, where the HUD draws them
// (screen pixels, twice the backdrop's) and how tall their glyphs stand.
// The backdrops scroll sideways, so every column of those rows can stand
// behind a text.
TEST(PictureFiles, TextsReadAgainstEveryBackdropPixelBehindThem)
{
    const uint8_t white[3] = {255, 255, 255}, rose[3] = {231, 0, 90};
    struct Line {
        const char* what;
        int screenTop, screenHeight;
        const uint8_t* colour;
        double least; // large bold text: 4.5 for the white, 3 for the rose labels
        std::vector<const char*> backdrops;
    };
    const std::vector<const char*> all = {"back1", "back2", "back3", "back5"};
    const Line lines[] = {
        {"PIPSA and WORLD", 10, 22, rose, 3.0, all},
        {"lives and coins", 20, 22, white, 4.5, all},
        {"score and stage", 35, 22, white, 4.5, all},
        // The closing room stands before the green hills.
        {"CONGRATULATIONS!", 150, 28, white, 4.5, {"back1"}},
        {"YOUR QUEST IS OVER.", 190, 30, white, 4.5, {"back1"}},
        // A game can end in any stage, so GAME OVER can stand before any backdrop.
        {"GAME OVER", 200, 30, rose, 3.0, all},
    };
    for (const Line& line : lines) {
        for (const char* name : line.backdrops) {
            SCOPED_TRACE(std::string(line.what) + " on " + name);
            Rgba back;
            ASSERT_TRUE(LoadRgba(ImagePath(name), back));
            double worst = 100;
            int worstRow = -1;
            for (int y = line.screenTop / 2; y < (line.screenTop + line.screenHeight + 1) / 2; ++y)
                for (int x = 0; x < back.width; ++x) {
                    const double c = Contrast(Luminance(line.colour), Luminance(back.At(x, y)));
                    if (c < worst) worst = c, worstRow = y;
                }
            EXPECT_GE(worst, line.least) << "row " << worstRow;
        }
    }
}

// What shows through a gap in the floor: the backdrop's rows under the
// ground line. A shake moves the ground down by up to 16 screen pixels while
// the backdrop stays, so those rows show the hills' foot running on, never a
// dark stripe; under them the dark starts (after a few rows of dither), and a
// pit reads as a drop with no bottom, not as more ground.
TEST(PictureFiles, PitsShowABottomlessDarkBelowWhatAShakeShows)
{
    const int groundScreenY = 384, shakeDepth = 16, ditherRows = 4;
    for (const char* name : {"back1", "back2", "back3", "back5"}) {
        SCOPED_TRACE(name);
        Rgba back;
        ASSERT_TRUE(LoadRgba(ImagePath(name), back));
        double darkest = 1, brightest = 0;
        for (int y = groundScreenY / 2; y < (groundScreenY + shakeDepth) / 2; ++y)
            for (int x = 0; x < back.width; ++x) darkest = std::min(darkest, Luminance(back.At(x, y)));
        for (int y = (groundScreenY + shakeDepth) / 2 + ditherRows; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) brightest = std::max(brightest, Luminance(back.At(x, y)));
        EXPECT_GT(darkest, 0.01) << "a shake shows a dark stripe over the ground";
        EXPECT_LE(brightest, 0.01) << "a pit shows more ground";
    }
}

// Scenery she passes through carries no dark outline, so it never reads as
// something to stand on; what she stands on keeps its dark edge.
TEST(PictureFiles, ScenerySoftSolidBlocksOutlined)
{
    Rgba chip;
    ASSERT_TRUE(LoadRgba(ImagePath("chip"), chip));
    auto darkest = [&](int tile, bool borderOnly) {
        double least = 1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (borderOnly && x != 0 && x != 15 && y != 0 && y != 15) continue;
                const uint8_t* p = chip.At(tile % 8 * 16 + x, tile / 8 * 16 + y);
                if (p[3] != 0) least = std::min(least, Luminance(p));
            }
        return least;
    };
    // The map draws code c as tile c - 1 for these codes.
    std::vector<int> mapCodes;
    for (int c = 1; c <= 16; ++c) mapCodes.push_back(c);
    for (int c = 83; c <= 88; ++c) mapCodes.push_back(c);
    for (int code : mapCodes) {
        const int tile = code - 1;
        if (TileEmpty(chip, tile, 16, 16) || TileSolid[code] == 1) continue;
        EXPECT_GE(darkest(tile, false), 0.03) << "scenery tile " << tile;
    }
    for (int tile : {16, 20, 21, 23, 65, 66, 67, 68, 69}) EXPECT_LE(darkest(tile, true), 0.01) << "block " << tile;
}

// The generator's own check of one source: exit status and the first line it prints.
int CheckSource(const std::string& source, std::string& message)
{
    namespace fs = std::filesystem;
    const fs::path dir = ThisTest().root;
    fs::path file = dir / "bad.txt", said = dir / "said.txt";
    std::ofstream(file) << source;
    fs::path tool = fs::path(GAME_DIR).parent_path() / "assets" / "koble-pipsa-assets";
    std::string command = tool.string() + " --check " + file.string() + " 2> " + said.string();
    int status = std::system(command.c_str());
    std::ifstream in(said);
    std::getline(in, message);
    return status;
}

TEST(PictureSources, FaultsNameTheLineAndFail)
{
    struct Case {
        const char* source;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"image 4 2\nat 0 0\nRRz\n", 3, "unknown colour 'z'"},
        {"image 4 2\nat 0 0\nRRR\nRR\n", 4, "row is 2 wide"},
        {"image 4 2\nat 2 0\nRRR\n", 3, "outside the picture"},
        {"image 4 2\nat 0 0\nRRRR\nRRRR\nRRRR\n", 5, "outside the picture"},
        {"image 4 4\ntiles 2 2\ntile 1\nRRR\n", 4, "outside its tile"},
        {"image 4 4\ntiles 2 2\ntile 4\n", 3, "outside the picture's 4 tiles"},
        {"image 4 4\ntile 0\n", 2, "before `tiles`"},
        {"image 4 4\nfill 2 2 3 1 R\n", 2, "outside the picture"},
        {"image 4 4\nfill 0 0 1 1 ?\n", 2, "unknown colour '?'"},
        {"# no size yet\ntiles 2 2\n", 2, "first directive"},
        {"image 4 4\nRR\n", 2, "no `tile` or `at`"},
        {"image 4 4\nsmudge 1 2\n", 2, "unknown directive"},
        {"image 4 4\nrepeat 5\n", 2, "`repeat` width out of range"},
        // Found by the fuzzer: blank characters the trimming leaves in place.
        {"# a two-\n\v\n", 2, "nothing but blank characters"},
        {"image 4 4\n\v \f\n", 2, "nothing but blank characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string message;
        EXPECT_NE(CheckSource(c.source, message), 0);
        EXPECT_NE(message.find("bad.txt:" + std::to_string(c.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    std::string message;
    EXPECT_EQ(CheckSource("image 4 4\ntiles 2 2\ntile 3\nR.\n.k\n\nfill 0 0 2 1 y\n", message), 0) << message;
}

} // namespace
