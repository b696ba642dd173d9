// Drawn straight from the picture sources, so it needs no game folder.
#include "assets/images/contact_sheet.h"

#include "assets/images/png_file.h"
#include "assets/images/write_images.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 3 by 5 glyphs, one bit per pixel, rows top to bottom, 3 bits a row.
struct Glyph {
    char c;
    // Bit 14 is the top left pixel and bit 0 the bottom right. So '7', 0x7249, is the rows 111,
    // 001, 001, 001, 001.
    uint16_t bits;
};
constexpr Glyph Font[] = {
    {'0', 0x7B6F}, {'1', 0x2C97}, {'2', 0x73E7}, {'3', 0x73CF}, {'4', 0x5BC9}, {'5', 0x79CF},
    {'6', 0x79EF}, {'7', 0x7249}, {'8', 0x7BEF}, {'9', 0x7BCF}, {'a', 0x2BED}, {'b', 0x6BAE},
    {'c', 0x7927}, {'d', 0x6B6E}, {'e', 0x79A7}, {'f', 0x79A4}, {'g', 0x796F}, {'h', 0x5BED},
    {'i', 0x7497}, {'j', 0x126A}, {'k', 0x5BAD}, {'l', 0x4927}, {'m', 0x5FED}, {'n', 0x6B6D},
    {'o', 0x2B6A}, {'p', 0x6BA4}, {'q', 0x2B79}, {'r', 0x6BAD}, {'s', 0x788F}, {'t', 0x7492},
    {'u', 0x5B6F}, {'v', 0x5B6A}, {'w', 0x5BFD}, {'x', 0x5AAD}, {'y', 0x5A92}, {'z', 0x72A7},
};

// An opaque RGBA image, 4 bytes a pixel, rows top to bottom. Every write goes through Put, which
// sets alpha to 255.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;

    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4)
    {
        // A dark checker, so that transparent pixels read apart from black ones.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Put(x, y, (x / 8 + y / 8) % 2 ? 0x32323f : 0x2a2a36);
    }
    void Put(int x, int y, uint32_t rgb)
    {
        // Pixels off the canvas are dropped, so a long name or a border at the edge needs no check
        // by its caller.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = static_cast<uint8_t>(rgb >> 16);
        p[1] = static_cast<uint8_t>(rgb >> 8);
        p[2] = static_cast<uint8_t>(rgb);
        p[3] = 255;
    }
    // Draws each glyph at 2x, 6 by 10 pixels, and steps 8 to leave a gap of 2. A character with no
    // glyph, such as a capital or '-', draws nothing but still takes its 8 pixels.
    void Text(int x, int y, const std::string& text)
    {
        for (char c : text) {
            // i counts the glyph's pixels from the top left: i = 4 is column 1 of row 1, tested as
            // bit 10. k then covers the 2 by 2 block for that pixel.
            for (const Glyph& g : Font)
                if (g.c == c)
                    for (int i = 0; i < 15; ++i)
                        if (g.bits >> (14 - i) & 1)
                            for (int k = 0; k < 4; ++k) Put(x + i % 3 * 2 + k % 2, y + i / 3 * 2 + k / 2, 0xe0e0e8);
            x += 8;
        }
    }
    // The border lies one pixel outside the rectangle, so it never covers the picture. Running
    // from -1 to w and h inclusive closes the corners.
    void Frame(int x, int y, int w, int h)
    {
        for (int i = -1; i <= w; ++i) Put(x + i, y - 1, 0x5a5a6a), Put(x + i, y + h, 0x5a5a6a);
        for (int i = -1; i <= h; ++i) Put(x - 1, y + i, 0x5a5a6a), Put(x + w, y + i, 0x5a5a6a);
    }
};

// Copies the part (sx, sy, w, h) of a picture to (dx, dy), each pixel scale by scale.
void Blit(Canvas& canvas, const Picture& picture, const Palette& palette, int sx, int sy, int w, int h, int dx, int dy,
          int scale)
{
    // Walks the target pixels and divides back to the source: at scale 4, x = 0 to 3 all read
    // column sx. The part asked for must lie inside the picture, as nothing here checks it.
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            int c = picture.cells[(sy + y / scale) * picture.width + sx + x / scale];
            // Transparent cells are skipped, which leaves the checker showing through.
            if (c == '.') continue;
            canvas.Put(dx + x, dy + y,
                       static_cast<uint32_t>(palette.rgb[c][0]) << 16 | palette.rgb[c][1] << 8 | palette.rgb[c][2]);
        }
}

// In pixels. Title holds a 10-pixel line of text started 4 down; Label holds a tile's number,
// started 3 below the tile and so ending 13 below it.
constexpr int Gap = 8, Label = 14, Title = 18, SheetWidth = 1240;

// Lays out one tile sheet at 4x from (x, y); returns the height it took.
int TileSection(Canvas* canvas, const std::string& name, const Picture& picture, const Palette& palette, int y)
{
    // A 128 by 256 sheet of 16 by 16 tiles has cells of 72 by 86. 17 would fit across, but the
    // sheet has only 8, so it keeps its own 8 to a row: 16 rows, 18 + 16 * 86 = 1394 high.
    int cellW = picture.tileWidth * 4 + Gap, cellH = picture.tileHeight * 4 + Label + Gap;
    int across = picture.width / picture.tileWidth, down = picture.height / picture.tileHeight;
    int fit = (SheetWidth - Gap) / cellW;
    int perRow = across < fit ? across : fit;
    int count = across * down;
    // Rounds up, so that a last row only partly filled still gets its height.
    int rows = (count + perRow - 1) / perRow;
    // With no canvas the section is only measured. Both passes share the arithmetic above, so the
    // measured height is the drawn one.
    if (canvas) {
        canvas->Text(Gap, y + 4, name);
        for (int n = 0; n < count; ++n) {
            int dx = Gap + n % perRow * cellW, dy = y + Title + n / perRow * cellH;
            canvas->Frame(dx, dy, picture.tileWidth * 4, picture.tileHeight * 4);
            // The source position uses across, the place on the sheet perRow. When a wide sheet
            // wraps, n still counts tiles as the `tile N` directive does.
            Blit(*canvas, picture, palette, n % across * picture.tileWidth, n / across * picture.tileHeight,
                 picture.tileWidth, picture.tileHeight, dx, dy, 4);
            canvas->Text(dx, dy + picture.tileHeight * 4 + 3, std::to_string(n));
        }
    }
    return Title + rows * cellH;
}

// Lays out the whole pictures at 2x, two to a row; backgrounds appear twice
// side by side. Returns the height it took.
int PictureSection(Canvas* canvas, const std::vector<std::string>& names, const std::vector<Picture>& pictures,
                   const Palette& palette, int y)
{
    int x = Gap, rowHeight = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (p.tileWidth != 0) continue;
        // Matches by the start of the name: "back1" is drawn twice, "black" once.
        int copies = names[i].rfind("back", 0) == 0 ? 2 : 1;
        int w = p.width * 2 * copies, h = p.height * 2 + Title;
        // A 256-wide background drawn twice takes 1024 pixels. A second would start at 1048 and
        // end past 1240, so it goes to a new row.
        if (x + w > SheetWidth) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        if (canvas) {
            canvas->Text(x, y + 4, names[i]);
            canvas->Frame(x, y + Title, w, p.height * 2);
            for (int c = 0; c < copies; ++c)
                Blit(*canvas, p, palette, 0, 0, p.width, p.height, x + c * p.width * 2, y + Title, 2);
        }
        x += w + Gap * 2;
        // The row is as high as its tallest picture, which sets where the next row starts.
        rowHeight = h > rowHeight ? h : rowHeight;
    }
    // This is the bottom edge with the starting y counted in, unlike TileSection's result. Called
    // with y = Gap, it is the whole canvas height.
    return y + rowHeight + Gap;
}

bool WriteTileSheets(const std::string& path, const std::vector<std::string>& names,
                     const std::vector<Picture>& pictures, const Palette& palette)
{
    // The first pass measures, as the canvas needs its full height before anything is drawn. Both
    // passes start at Gap; the y given while measuring does not affect the result.
    int height = Gap;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].tileWidth != 0) height += TileSection(nullptr, names[i], pictures[i], palette, 0);
    Canvas canvas(SheetWidth, height);
    int y = Gap;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].tileWidth != 0) y += TileSection(&canvas, names[i], pictures[i], palette, y);
    return WriteRgbaPng(path, canvas.width, canvas.height, canvas.rgba);
}

} // namespace

int WriteContactSheets(const char* path)
{
    Palette palette;
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    // names and pictures are read side by side by index, so they must stay in the same order and
    // of the same length.
    if (ReadPictureSources(ASSET_SOURCE_DIR, palette, names, pictures) != 0) return 1;
    std::string tiles = path;
    size_t dot = tiles.rfind('.');
    // A dot with a '/' after it belongs to a folder, not an extension: "out.d/sheet" gives
    // "out.d/sheet-pictures", while "out/sheet.png" gives "out/sheet-pictures.png".
    std::string whole = (dot == std::string::npos || tiles.find('/', dot) != std::string::npos)
                            ? tiles + "-pictures"
                            : tiles.substr(0, dot) + "-pictures" + tiles.substr(dot);
    // The tile sheets are written first, so a failure on the second file leaves this one in place.
    if (!WriteTileSheets(tiles, names, pictures, palette)) {
        std::fprintf(stderr, "%s: cannot write\n", tiles.c_str());
        return 1;
    }
    // Measured and drawn with the same arguments; a change to one call must be made to the other.
    Canvas canvas(SheetWidth, PictureSection(nullptr, names, pictures, palette, Gap));
    PictureSection(&canvas, names, pictures, palette, Gap);
    if (!WriteRgbaPng(whole, canvas.width, canvas.height, canvas.rgba)) {
        std::fprintf(stderr, "%s: cannot write\n", whole.c_str());
        return 1;
    }
    return 0;
}
