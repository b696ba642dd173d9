// Turns the text grids of the built-in stages into one C++ source of constant
// cell tables. Run by the build; the game itself never reads these files.
//
// usage: make-stage-tables OUT.cpp NAME=FILE...
// A grid file holds '#' comment lines, a "legend" line followed by lines
// "<character> <cell code> <words>", then "map <columns>" and 26 rows of
// exactly that many characters. Comments come before the legend only, so
// '#' can stand for a cell.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 26;

struct Layout {
    std::string name;
    int columns = 0;
    std::vector<int> cells;
};

bool Fail(const std::string& file, int line, const std::string& why)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, why.c_str());
    return false;
}

bool ReadLayout(const std::string& file, Layout& out)
{
    std::ifstream in(file);
    if (!in) return Fail(file, 0, "cannot open");
    std::map<char, int> legend;
    std::string text;
    int line = 0;
    bool inLegend = false;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || (!inLegend && text[0] == '#')) continue;
        if (text == "legend") {
            inLegend = true;
            continue;
        }
        if (text.rfind("map ", 0) == 0) {
            out.columns = std::stoi(text.substr(4));
            if (out.columns <= 0 || out.columns > 200) return Fail(file, line, "bad column count");
            for (int r = 0; r < Rows; ++r) {
                ++line;
                if (!std::getline(in, text)) return Fail(file, line, "the map needs 26 rows");
                if (static_cast<int>(text.size()) != out.columns)
                    return Fail(file, line, "row length differs from the column count");
                for (char c : text) {
                    auto it = legend.find(c);
                    if (it == legend.end()) return Fail(file, line, std::string("no legend for '") + c + "'");
                    out.cells.push_back(it->second);
                }
            }
            return true;
        }
        if (!inLegend) return Fail(file, line, "unexpected line");
        std::istringstream words(text);
        char c = 0;
        int code = -1;
        if (!(words >> c >> code) || code < 0 || code > 127) return Fail(file, line, "bad legend line");
        if (legend.count(c)) return Fail(file, line, "character defined twice");
        legend[c] = code;
    }
    return Fail(file, line, "no map");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp NAME=FILE...\n", argv[0]);
        return 2;
    }
    std::vector<Layout> layouts;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto eq = arg.find('=');
        if (eq == std::string::npos) return 2;
        Layout l;
        l.name = arg.substr(0, eq);
        if (!ReadLayout(arg.substr(eq + 1), l)) return 1;
        layouts.push_back(std::move(l));
    }
    std::ofstream out(argv[1]);
    out << "// Written by make-stage-tables from data/stages/*.txt; edit those instead.\n"
        << "#include \"data/stages/stage_layouts.h\"\n\n";
    for (const Layout& l : layouts) {
        out << "const int32_t " << l.name << "[" << Rows << " * " << l.columns << "] = {\n";
        for (int r = 0; r < Rows; ++r) {
            out << "   ";
            for (int c = 0; c < l.columns; ++c) out << ' ' << l.cells[r * l.columns + c] << ',';
            out << '\n';
        }
        out << "};\n\n";
    }
    return out ? 0 : 1;
}
