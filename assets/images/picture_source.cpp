// Picture sources, one per PNG. Lines starting with '#' are comments. A line
// with no spaces inside is a grid row; any other line is a directive:
//
//   image W H            first directive: the picture's size, all transparent
//   tiles TW TH          tile size used by `tile` blocks
//   tile N               the grid rows that follow go at tile N's top-left
//                        (tiles numbered row by row)
//   at X Y               the grid rows that follow go at pixel (X, Y)
//   fill X Y W H C       fills a rectangle with palette character C
//   repeat W             columns from W on copy the picture's first W
//                        columns, so a scene drawn W wide tiles across it
//
// A grid is the run of rows after `tile` or `at`, all the same length, each
// a row of palette characters ('.' transparent); an empty line ends it. A
// grid under `tile` must stay inside that tile, any grid inside the picture.
#include "assets/images/picture_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Where the parser is and where its error text goes. It holds references, so name and error must
// outlive it; each parse makes its own.
struct SourceReader {
    const std::string& name;
    std::string& error;
    // Raised before each line is handled, so the first line is reported as 1.
    int line = 0;

    // Returns false so that a check can report and leave in one statement, `return
    // reader.Fail(...)`.
    bool Fail(const std::string& what)
    {
        error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    }
};

// Splits on any run of whitespace, so no word is ever empty, though the list itself can be.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Takes digits with an optional '-' and no '+'. On failure value is left as it was.
bool ToInt(const std::string& word, int& value)
{
    // Six characters, sign included, keep the number within -99999 to 999999. std::stoi below can
    // then neither overflow nor throw, and sums of two such numbers fit an int.
    if (word.empty() || word.size() > 6) return false;
    size_t start = word[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and std::stoi would throw on it.
    if (start == word.size()) return false;
    for (size_t i = start; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    value = std::stoi(word);
    return true;
}

// The '\r' goes too, so files with CR LF line ends read the same as those with LF.
std::string Trimmed(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

bool KnownCell(const Palette& palette, char c)
{
    // The range is tested before the lookup, which keeps the index inside the 128 entries even
    // where char is signed and c is negative.
    return c == '.' || (c > ' ' && c < 127 && palette.known[static_cast<int>(c)]);
}

// Where a grid being read lands, and how far it may reach.
struct GridPlace {
    // Set by `tile` and `at`; while it is false a grid row is an error.
    bool open = false;
    int x = 0, y = 0;
    // One past the last column and row the grid may use.
    int limitX = 0, limitY = 0;
    // Taken from the grid's first row; the later rows must match it.
    int width = 0;
    int rows = 0;
};

// Turns a tile number into its top left pixel. With 48 by 32 tiles in a 288 by 64 picture there
// are 6 across and 2 down, so tile 8 is at x = 2 * 48 = 96, y = 1 * 32 = 32.
bool TileOrigin(SourceReader& reader, const Picture& picture, const std::string& word, int& x, int& y)
{
    int n = 0;
    // Also keeps the divisions below from dividing by zero.
    if (picture.tileWidth == 0) return reader.Fail("a tile is named before `tiles`");
    if (!ToInt(word, n)) return reader.Fail("tile number expected, found '" + word + "'");
    int across = picture.width / picture.tileWidth;
    int down = picture.height / picture.tileHeight;
    if (n < 0 || n >= across * down)
        return reader.Fail("tile " + word + " is outside the picture's " + std::to_string(across * down) + " tiles");
    x = n % across * picture.tileWidth;
    y = n / across * picture.tileHeight;
    return true;
}

// Reads count numbers starting at words[first]. Surplus words are not an error here, so callers
// check the exact count themselves. On failure some of values may already be set.
bool ReadInts(SourceReader& reader, const std::vector<std::string>& words, size_t first, size_t count, int* values)
{
    if (words.size() < first + count) return reader.Fail("`" + words[0] + "` needs more numbers");
    for (size_t i = 0; i < count; ++i)
        if (!ToInt(words[first + i], values[i]))
            return reader.Fail("number expected, found '" + words[first + i] + "'");
    return true;
}

// Does no range check: callers prove x and y inside the picture first.
char& Cell(Picture& picture, int x, int y) { return picture.cells[y * picture.width + x]; }

bool FillRectangle(SourceReader& reader, const Palette& palette, Picture& picture,
                   const std::vector<std::string>& words)
{
    int r[4];
    if (words.size() != 6 || words[5].size() != 1) return reader.Fail("`fill` takes X Y W H C");
    if (!ReadInts(reader, words, 1, 4, r)) return false;
    char c = words[5][0];
    // '.' passes too, so `fill` can also clear a rectangle back to transparent.
    if (!KnownCell(palette, c)) return reader.Fail(std::string("unknown colour '") + c + "'");
    // The far edges are exclusive, so a fill may end exactly at the picture's edge. A width or
    // height of 0 is accepted and fills nothing.
    if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || r[0] + r[2] > picture.width || r[1] + r[3] > picture.height)
        return reader.Fail("`fill` reaches outside the picture");
    for (int y = r[1]; y < r[1] + r[3]; ++y)
        for (int x = r[0]; x < r[0] + r[2]; ++x) Cell(picture, x, y) = c;
    return true;
}

// Every check comes before the first cell is written, so a refused row leaves the picture as it
// was.
bool GridRow(SourceReader& reader, const Palette& palette, Picture& picture, GridPlace& grid, const std::string& row)
{
    if (!grid.open) return reader.Fail("a grid row with no `tile` or `at` above it");
    if (grid.rows == 0) grid.width = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != grid.width)
        return reader.Fail("row is " + std::to_string(row.size()) + " wide, the grid's first is " +
                           std::to_string(grid.width));
    for (size_t i = 0; i < row.size(); ++i)
        if (!KnownCell(palette, row[i]))
            return reader.Fail(std::string("unknown colour '") + row[i] + "' in column " + std::to_string(i + 1));
    int y = grid.y + grid.rows;
    // The bottom right tile shares its limits with the picture, so a grid overrunning it gets the
    // first message.
    if (grid.x + grid.width > grid.limitX || y >= grid.limitY)
        return reader.Fail(grid.limitX == picture.width && grid.limitY == picture.height
                               ? "grid reaches outside the picture"
                               : "grid reaches outside its tile");
    for (int x = 0; x < grid.width; ++x) Cell(picture, grid.x + x, y) = row[x];
    // Counted only after the row is stored: it is both the next row's offset and the sign that the
    // width is set.
    ++grid.rows;
    return true;
}

bool Directive(SourceReader& reader, const Palette& palette, Picture& picture, GridPlace& grid,
               const std::vector<std::string>& words)
{
    // A line of vertical tabs or form feeds is not blank to the reader.
    if (words.empty()) return reader.Fail("a line of nothing but blank characters");
    const std::string& verb = words[0];
    // Any directive ends the grid above it; only `tile` and `at` open a new one.
    grid = GridPlace();
    if (verb == "image") {
        int size[2];
        // A width of 0 stands for "no `image` yet", here and in ParsePicture, which is why a size
        // of 0 is refused below.
        if (picture.width != 0) return reader.Fail("`image` given twice");
        if (words.size() != 3) return reader.Fail("`image` takes W H");
        if (!ReadInts(reader, words, 1, 2, size)) return false;
        // The upper limit bounds the cells at 4096 * 4096 = 16777216, so the size product and cell
        // indexes fit an int.
        if (size[0] <= 0 || size[1] <= 0 || size[0] > 4096 || size[1] > 4096)
            return reader.Fail("picture size out of range");
        picture.width = size[0];
        picture.height = size[1];
        picture.cells.assign(size[0] * size[1], '.');
        return true;
    }
    if (picture.width == 0) return reader.Fail("the first directive must be `image W H`");
    if (verb == "tiles") {
        int size[2];
        if (words.size() != 3) return reader.Fail("`tiles` takes TW TH");
        if (!ReadInts(reader, words, 1, 2, size)) return false;
        // With no remainder, across * down tiles cover the whole picture and none is cut off.
        // `tiles` may be given again, and later `tile` lines use the newest size.
        if (size[0] <= 0 || size[1] <= 0 || picture.width % size[0] != 0 || picture.height % size[1] != 0)
            return reader.Fail("tiles must divide the picture evenly");
        picture.tileWidth = size[0];
        picture.tileHeight = size[1];
        return true;
    }
    if (verb == "tile") {
        if (words.size() != 2) return reader.Fail("`tile` takes N");
        if (!TileOrigin(reader, picture, words[1], grid.x, grid.y)) return false;
        grid.limitX = grid.x + picture.tileWidth;
        grid.limitY = grid.y + picture.tileHeight;
        grid.open = true;
        return true;
    }
    if (verb == "at") {
        int at[2];
        if (words.size() != 3) return reader.Fail("`at` takes X Y");
        if (!ReadInts(reader, words, 1, 2, at)) return false;
        // Only the corner is checked here; GridRow checks how far each row reaches.
        if (at[0] < 0 || at[1] < 0 || at[0] >= picture.width || at[1] >= picture.height)
            return reader.Fail("`at` is outside the picture");
        grid.x = at[0];
        grid.y = at[1];
        grid.limitX = picture.width;
        grid.limitY = picture.height;
        grid.open = true;
        return true;
    }
    if (verb == "fill") return FillRectangle(reader, palette, picture, words);
    if (verb == "repeat") {
        int period = 0;
        if (words.size() != 2) return reader.Fail("`repeat` takes W");
        if (!ReadInts(reader, words, 1, 1, &period)) return false;
        if (period <= 0 || period > picture.width) return reader.Fail("`repeat` width out of range");
        // Copies what is drawn so far, so anything drawn after `repeat` is not repeated. Sources
        // are always left of period and never overwritten: with period 64, column 70 takes column
        // 6. A period equal to the width changes nothing.
        for (int y = 0; y < picture.height; ++y)
            for (int x = period; x < picture.width; ++x) Cell(picture, x, y) = Cell(picture, x % period, y);
        return true;
    }
    return reader.Fail("unknown directive '" + verb + "'");
}

} // namespace

bool ParsePalette(const std::string& text, const std::string& name, Palette& palette, std::string& error)
{
    SourceReader reader{name, error};
    // Cleared first, so no colours carry over from an earlier call. After a failure it holds the
    // colours read before the bad line.
    palette = Palette{};
    std::istringstream in(text);
    std::string raw;
    int colours = 0;
    while (std::getline(in, raw)) {
        ++reader.line;
        std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> words = SplitWords(line);
        // Only the first two words are used; what follows the colour is neither needed nor
        // checked.
        if (words.size() < 2 || words[0].size() != 1 || words[1].size() != 7 || words[1][0] != '#')
            return reader.Fail("expected CHAR #RRGGBB name");
        char c = words[0][0];
        // '.' already means transparent, and a grid row starting with '#' would be taken for a
        // comment. The range keeps c a valid index.
        if (c == '.' || c == '#' || c <= ' ' || c >= 127)
            return reader.Fail(std::string("'") + c + "' cannot name a colour");
        if (palette.known[static_cast<int>(c)]) return reader.Fail(std::string("'") + c + "' names two colours");
        unsigned value = 0;
        for (int i = 1; i < 7; ++i) {
            char h = words[1][i];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) return reader.Fail("bad colour '" + words[1] + "'");
            value = value * 16 + digit;
        }
        palette.known[static_cast<int>(c)] = true;
        // The six digits make one number, red highest: #1a2B3c is 0x1A2B3C, stored as 26, 43, 60.
        palette.rgb[static_cast<int>(c)][0] = static_cast<uint8_t>(value >> 16);
        palette.rgb[static_cast<int>(c)][1] = static_cast<uint8_t>(value >> 8);
        palette.rgb[static_cast<int>(c)][2] = static_cast<uint8_t>(value);
        ++colours;
    }
    if (colours == 0) return reader.Fail("no colours");
    return true;
}

bool ParsePicture(const std::string& text, const std::string& name, const Palette& palette, Picture& picture,
                  std::string& error)
{
    SourceReader reader{name, error};
    picture = Picture();
    GridPlace grid;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++reader.line;
        std::string line = Trimmed(raw);
        if (line.empty()) {
            // Closes the grid, so a row after an empty line needs a new `tile` or `at`.
            grid = GridPlace();
            continue;
        }
        // Skipped without touching the grid, so a comment may stand between two of its rows.
        if (line[0] == '#') continue;
        // Before `image`, a single word goes to Directive, which asks for `image` first. After it,
        // a single word is a grid row, even a bare `fill`, and is checked as one.
        bool ok = line.find_first_of(" \t") == std::string::npos && picture.width != 0
                      ? GridRow(reader, palette, picture, grid, line)
                      : Directive(reader, palette, picture, grid, SplitWords(line));
        if (!ok) return false;
    }
    if (picture.width == 0) {
        // Puts the error one line past the last, as the whole text was read without finding it.
        ++reader.line;
        return reader.Fail("no `image W H` directive");
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    // Binary keeps the bytes as they are on disk; the parsers strip any '\r' themselves.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream all;
    all << file.rdbuf();
    text = all.str();
    return true;
}
