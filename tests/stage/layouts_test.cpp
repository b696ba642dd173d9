// The built-in layouts: what each stage holds, the rooms and the opening of
// the first stage cell for cell, and the rules every scrolling stage keeps so
// that it can be finished.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "stage/stage_map.h"

namespace {

// Stages are counted here from 1 to 13, world by world: 1-1 is 1, the first
// boss room 4, the closing room 13.
int Cell(int row, int c, int r)
{
    // Row counts from 1, hence the minus one, and the cells lie row after row in one flat array.
    // Cell(12, 1, 16) reads StageTable[11].map[16 * 18 + 1], index 289. Nothing checks the range,
    // so callers must keep c below the stage's width and r below its height.
    const StageRow& s = StageTable[row - 1];
    return s.map[r * s.width + c];
}

// How many cells of each code every scrolling stage holds.
const std::map<int, std::map<int, int>> Counts = {
    {1, {{17, 117}, {21, 11}, {23, 2}, {24, 42}, {29, 38}, {26, 1}, {28, 1}, {99, 1}, {33, 13}, {35, 2}, {51, 3}}},
    {2, {{17, 181}, {21, 3}, {23, 2}, {24, 56}, {29, 22}, {26, 1}, {28, 1}, {99, 1}, {33, 13}, {35, 2}, {51, 8}}},
    {3,
     {{17, 99},
      {21, 5},
      {23, 2},
      {24, 106},
      {29, 27},
      {26, 1},
      {28, 1},
      {99, 1},
      {65, 12},
      {67, 26},
      {33, 7},
      {35, 10},
      {37, 1},
      {51, 3}}},
    {5,
     {{17, 55},
      {21, 17},
      {23, 2},
      {24, 36},
      {29, 26},
      {26, 1},
      {28, 1},
      {99, 1},
      {65, 2},
      {67, 3},
      {69, 65},
      {33, 11},
      {35, 2},
      {37, 3},
      {39, 9},
      {51, 5}}},
    {6,
     {{17, 113},
      {21, 7},
      {23, 2},
      {24, 38},
      {29, 35},
      {26, 1},
      {28, 1},
      {99, 1},
      {69, 23},
      {33, 2},
      {37, 7},
      {39, 10},
      {41, 4},
      {51, 2},
      {52, 5}}},
    {7,
     {{17, 140},
      {21, 18},
      {23, 3},
      {24, 91},
      {29, 33},
      {26, 1},
      {28, 1},
      {99, 1},
      {65, 2},
      {67, 2},
      {69, 3},
      {71, 11},
      {33, 3},
      {34, 1},
      {35, 1},
      {37, 2},
      {41, 4},
      {51, 9},
      {52, 2}}},
    {9,
     {{17, 78},
      {21, 3},
      {23, 2},
      {24, 83},
      {29, 33},
      {26, 1},
      {28, 1},
      {99, 1},
      {65, 1},
      {67, 3},
      {73, 11},
      {74, 43},
      {75, 38},
      {76, 13},
      {33, 6},
      {34, 1},
      {35, 2},
      {36, 4},
      {51, 8}}},
    {10,
     {{17, 102},
      {21, 6},
      {23, 2},
      {24, 52},
      {29, 31},
      {26, 1},
      {28, 1},
      {99, 1},
      {73, 10},
      {74, 33},
      {75, 4},
      {76, 24},
      {33, 9},
      {34, 1},
      {35, 4},
      {36, 2},
      {51, 5}}},
    {11,
     {{17, 156},
      {21, 9},
      {23, 2},
      {24, 39},
      {29, 24},
      {26, 1},
      {28, 1},
      {99, 1},
      {79, 49},
      {81, 30},
      {74, 3},
      {76, 2},
      {33, 6},
      {35, 1},
      {41, 5},
      {51, 6},
      {52, 3}}},
};

// Scenery may stand in a scrolling stage in whatever number, so the count test lets these codes
// through without a figure in Counts.
bool IsScenery(int v) { return (v >= 9 && v <= 16) || (v >= 83 && v <= 88); }
// Used to keep the start and the restart point clear; a new enemy code outside these ranges would
// slip past that check.
bool IsEnemy(int v) { return (v >= 33 && v <= 41) || v == 51 || v == 52; }

// The ground's surface code for the stage's world; the fill below it is the next code up. Row 7
// gives 3, so its ground is made of 3 and 4.
int TopCode(int row) { return row <= 4 ? 1 : row <= 8 ? 3 : 5; }

std::vector<int> Numbers(const std::string& text)
{
    // Reading stops at the end of the text or at the first thing that is not a number, so a slip
    // in a literal gives a shorter list and not an error. The room test checks the length for that
    // reason.
    std::istringstream in(text);
    std::vector<int> out;
    for (int v; in >> v;) out.push_back(v);
    return out;
}

} // namespace

TEST(StageTable, RowsHaveTheirSizes)
{
    for (int row = 1; row <= StageCount; ++row) {
        // The remainder finds rooms 4, 8 and 12; the closing room has to be named, since 13 leaves
        // a remainder of 1.
        const bool room = row % 4 == 0 || row == 13;
        EXPECT_EQ(StageTable[row - 1].width, room ? 18 : 200) << row;
        EXPECT_EQ(StageTable[row - 1].height, 26) << row;
    }
}

TEST(StageTable, SolidCodesAreGroundBlocksTogglesCrumblesAndBelts)
{
    // Both sides are gathered into sets, so that a failure prints the whole lists and shows which
    // codes are missing or extra.
    std::set<int> solid;
    for (int v = 0; v < 128; ++v)
        if (TileSolid[v]) solid.insert(v);
    std::set<int> expected;
    for (int v = 1; v <= 8; ++v) expected.insert(v);
    for (int v = 17; v <= 26; ++v) expected.insert(v);
    for (int v : {68, 69, 70, 73, 74, 75, 76}) expected.insert(v);
    EXPECT_EQ(solid, expected);
    // The set above takes any nonzero entry as solid; this holds the table to exactly 0 and 1.
    for (int v = 0; v < 128; ++v) EXPECT_TRUE(TileSolid[v] == 0 || TileSolid[v] == 1) << v;
}

TEST(Layouts, ScrollingStagesHoldExactlyTheirCountsAndNothingElse)
{
    for (const auto& [row, counts] : Counts) {
        // A tally of the whole 200 by 26 map, codes without a figure included, so that one pass
        // serves both checks below.
        std::map<int, int> seen;
        for (int r = 0; r < 26; ++r)
            for (int c = 0; c < 200; ++c) seen[Cell(row, c, r)] += 1;
        // Asking seen for a code the map lacks adds it with a count of 0, so a missing code fails
        // here against its figure. The loop below then meets that entry too, which does no harm,
        // as the code is in counts.
        for (const auto& [code, n] : counts) EXPECT_EQ(seen[code], n) << "row " << row << " code " << code;
        for (const auto& [code, n] : seen) {
            // Ground is allowed but not counted, and only in the stage's own world's codes: a 3 in
            // row 1 fails, because TopCode(1) allows just 1 and 2.
            const bool ground = code == TopCode(row) || code == TopCode(row) + 1;
            EXPECT_TRUE(code == 0 || ground || IsScenery(code) || counts.count(code))
                << "row " << row << " holds " << n << " of code " << code;
        }
    }
}

TEST(Layouts, ScrollingStagesKeepTheRulesOfPlay)
{
    for (const auto& [row, counts] : Counts) {
        const int top = TopCode(row);
        // Both columns are found by the scan of the whole map below and used after it, so that
        // scan has to finish before the ground and enemy checks begin. Left at -1, they fail the
        // range checks further down.
        int checkpoint = -1, goal = -1;
        for (int r = 0; r < 26; ++r) {
            for (int c = 0; c < 200; ++c) {
                const int v = Cell(row, c, r);
                // Play is confined to map rows 4 to 18; the four rows above and the seven below
                // must be empty.
                if (r < 4 || r > 18) {
                    EXPECT_EQ(v, 0) << "row " << row << " cell " << c << "," << r;
                }
                if (v == 26) checkpoint = c;
                if (v == 99) goal = c;
                // Nothing but ground, scenery, coins and bridges in the ground rows.
                if (r >= 17 && v != 0) {
                    // Rows from 19 down are already held empty above, so in effect this is about
                    // rows 17 and 18: they hold the fill code or nothing.
                    EXPECT_EQ(v, top + 1) << "row " << row << " cell " << c << "," << r;
                }
            }
        }
        // Ground: a top tile over two fill tiles, or a pit open to the bottom
        // (a brick, crumbling, open toggle or belt bridge may span it). Pits
        // are at most four cells wide; the start and the goal stand on firm ground.
        int pitRun = 0;
        for (int c = 0; c < 200; ++c) {
            // Row 17 alone decides what counts as a pit. Row 16 can't, because a bridge there
            // would look like ground.
            const bool pit = Cell(row, c, 17) == 0;
            if (pit) {
                EXPECT_EQ(Cell(row, c, 18), 0) << "row " << row << " column " << c;
                const int bridge = Cell(row, c, 16);
                // Zero is an open pit; the other codes are the kinds of bridge that may lie across
                // one.
                EXPECT_TRUE(bridge == 0 || bridge == 17 || bridge == 65 || bridge == 69)
                    << "row " << row << " column " << c;
            } else {
                const int surface = Cell(row, c, 16);
                // On firm ground a belt may take the place of the top tile, so codes 73 to 76 pass
                // as surface too.
                EXPECT_TRUE(surface == top || (surface >= 73 && surface <= 76)) << "row " << row << " column " << c;
            }
            // Counts neighbouring pit columns and goes back to 0 at the first firm one. A bridge
            // does not break the run: a pit five columns wide fails even when it is fully bridged.
            pitRun = pit ? pitRun + 1 : 0;
            EXPECT_LE(pitRun, 4) << "row " << row << " column " << c;
            // Columns 0 to 12 and the seven columns centred on the goal must be firm.
            if (c <= 12 || (c >= goal - 3 && c <= goal + 3)) {
                EXPECT_FALSE(pit) << "row " << row << " column " << c;
            }
        }
        // The checkpoint belongs near the middle of the 200 columns, within 15 either side of
        // column 100.
        EXPECT_GE(checkpoint, 85) << row;
        EXPECT_LE(checkpoint, 115) << row;
        // Row 15 is the one just above the ground's surface, so the checkpoint stands directly on
        // it.
        EXPECT_EQ(Cell(row, checkpoint, 15), 26) << row;
        EXPECT_NE(Cell(row, checkpoint - 1, 17), 0) << "the restart point stands on ground, row " << row;
        EXPECT_GE(goal, 185) << row;
        // No enemy waits where she starts or restarts.
        for (int r = 4; r <= 18; ++r) {
            // Only the rows of play are searched, since the scan above already holds the others
            // empty.
            for (int c = 0; c <= 12; ++c) EXPECT_FALSE(IsEnemy(Cell(row, c, r))) << row << " " << c << "," << r;
            // Five columns are kept clear, from three left of the checkpoint to one right of it.
            for (int c = checkpoint - 3; c <= checkpoint + 1; ++c)
                EXPECT_FALSE(IsEnemy(Cell(row, c, r))) << row << " " << c << "," << r;
        }
    }
}

TEST(Layouts, WalkingPathNeverRisesMoreThanAJumpUnlessBricksOrTogglesBarIt)
{
    // The height of the first solid cell above each column's floor that
    // nothing can remove; a climb of five cells is out of reach.
    for (const auto& [row, counts] : Counts) {
        // The path is taken as level before column 0, so the first column may not be higher than
        // four cells either.
        int previous = 0;
        for (int c = 0; c < 200; ++c) {
            int height = 0;
            // Climbs from the cell above the surface and stops at the first one that is not
            // permanent. Solid cells in rows 15, 14 and 13 give 16 - 13 = 3. A block floating over
            // a gap adds nothing, and neither does anything stacked on a removable cell.
            for (int r = 15; r >= 4; --r) {
                const int v = Cell(row, c, r);
                if (v == 24 || (v >= 1 && v <= 8) || (v >= 73 && v <= 76)) height = 16 - r;
                else break;
            }
            // Only rises are limited: 1 to 5 passes, 0 to 5 fails, and a drop of whatever depth
            // gives a negative difference and passes.
            EXPECT_LE(height - previous, 4) << "row " << row << " column " << c;
            previous = height;
        }
    }
}

TEST(Layouts, RoomsAreLaidOutCellForCell)
{
    // The room's number counts from 1, as for Cell, while mapRow counts from 0 at the top of the
    // map.
    struct Line {
        int row;
        int mapRow;
        const char* cells;
    };
    // Only rows that hold something are listed. A map row left out here is expected to be all
    // zeros, so dropping a line makes the test demand an empty row and does not skip it.
    const Line lines[] = {
        {4, 6, "0 0 0 0 0 0 9 10 0 0 9 10 0 0 0 0 0 0"},
        {4, 7, "0 0 0 9 10 0 0 0 0 0 0 0 0 9 10 0 0 0"},
        {4, 8, "0 0 0 0 90 0 0 0 0 0 0 0 0 0 100 0 0 0"},
        {4, 13, "0 0 0 0 13 13 0 0 0 0 0 0 13 13 0 0 0 0"},
        {4, 14, "0 11 11 67 14 14 0 12 12 12 12 0 14 14 65 11 11 0"},
        {4, 15, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
        {4, 16, "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
        {4, 17, "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
        {4, 18, "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
        {8, 7, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 101 0 0 0"},
        {8, 8, "0 0 0 0 90 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {8, 14, "0 0 77 0 0 0 77 0 0 0 0 77 0 0 0 77 0 0"},
        {8, 15, "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3"},
        {8, 16, "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4"},
        {8, 17, "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4"},
        {8, 18, "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4"},
        {12, 4, "0 0 0 0 0 0 0 0 0 0 0 0 0 81 81 0 0 0"},
        {12, 6, "0 0 0 0 0 0 9 10 0 0 9 10 0 0 0 0 0 0"},
        {12, 7, "0 0 9 10 0 0 0 0 0 0 0 0 0 0 9 10 0 0"},
        {12, 8, "0 0 0 0 0 0 90 0 0 0 0 0 0 0 102 0 0 0"},
        {12, 10, "0 0 0 87 9 10 0 0 0 0 0 0 9 10 0 87 0 0"},
        {12, 11, "0 0 0 88 0 0 0 87 0 0 87 0 0 0 0 88 0 0"},
        {12, 12, "0 0 0 88 0 0 0 88 0 0 88 0 0 0 0 88 0 0"},
        {12, 13, "0 0 0 88 0 0 0 88 0 0 88 0 0 0 0 88 0 0"},
        {12, 14, "0 0 0 88 0 85 85 88 0 0 88 85 85 0 86 88 0 0"},
        {12, 15, "0 0 0 75 75 75 75 75 75 75 75 75 75 5 5 5 75 75"},
        {12, 16, "0 79 79 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6"},
        {12, 17, "6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6"},
        {12, 18, "0 0 0 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6"},
        {13, 6, "0 91 0 91 0 91 0 91 0 91 0 91 0 91 0 91 0 92"},
        {13, 7, "75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75"},
        {13, 9, "0 0 29 0 0 0 0 0 0 0 0 0 0 0 0 29 0 0"},
        {13, 11, "0 0 9 10 0 0 0 0 0 0 0 0 0 0 9 10 0 0"},
        {13, 12, "0 0 29 29 29 0 0 0 0 0 0 0 0 29 29 29 0 0"},
        {13, 13, "0 0 0 0 13 0 0 0 0 0 0 0 0 13 0 0 0 0"},
        {13, 14, "0 11 12 12 14 11 11 90 0 0 90 11 11 14 12 12 11 0"},
        {13, 15, "5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5"},
        {13, 16, "0 91 0 91 0 91 0 91 0 91 0 91 0 91 0 91 0 92"},
        {13, 17, "75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75 75"},
        {13, 18, "0 0 0 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6"},
    };
    for (int room : {4, 8, 12, 13}) {
        for (int r = 0; r < 26; ++r) {
            // Starts as an empty row and is replaced when the table has a line for this room and
            // map row.
            std::vector<int> expected(18, 0);
            for (const Line& l : lines)
                if (l.row == room && l.mapRow == r) expected = Numbers(l.cells);
            // An assertion and not an expectation, because the loop below would read past the end
            // of a line that is too short.
            ASSERT_EQ(expected.size(), 18u);
            for (int c = 0; c < 18; ++c) EXPECT_EQ(Cell(room, c, r), expected[c]) << room << ": " << c << "," << r;
        }
    }
}

TEST(Layouts, FirstStageOpensAndEndsAsGiven)
{
    // Thirty-one codes for columns 0 to 30, the row just above the ground; the loop's bound has to
    // match the length of this list.
    const std::vector<int> row15 = Numbers("0 0 14 0 11 0 0 0 12 12 0 0 14 0 0 0 0 17 17 0 0 14 0 0 0 0 0 0 33 0 14");
    for (int c = 0; c <= 30; ++c) {
        EXPECT_EQ(Cell(1, c, 15), row15[c]) << c;
        EXPECT_EQ(Cell(1, c, 16), 1) << c;
        EXPECT_EQ(Cell(1, c, 17), 2) << c;
        EXPECT_EQ(Cell(1, c, 18), 2) << c;
    }
    for (int c = 180; c < 200; ++c) {
        // The five cells of code 24 in columns 189 to 193 are centred on the goal's column, 191,
        // six rows above it.
        EXPECT_EQ(Cell(1, c, 5), c >= 189 && c <= 193 ? 24 : 0) << c;
        // Within these last twenty columns row 11 holds just two things: a 17 at column 180 and
        // the goal at 191.
        EXPECT_EQ(Cell(1, c, 11), c == 180 ? 17 : c == 191 ? 99 : 0) << c;
    }
}
