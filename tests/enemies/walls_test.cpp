// A walking enemy and a wall, on either side: it turns in the frame its edge
// first reaches one pixel into the wall's cell, not while the two only meet,
// and walks back from where it stood.
#include "enemy_fixture.h"
#include "stage/cell_code.h"
#include "tests/support/case_name.h"

namespace {

struct WallCase {
    const char* name;
    int column; // a hard block in row 15, at the walker's height
    double startX;
    int32_t dir;
    int turnFrame;
};

void PrintTo(const WallCase& c, std::ostream* out)
{
    *out << c.name << " (wall at column " << c.column << ", from x " << c.startX << ", dir " << c.dir
         << ", turns on frame " << c.turnFrame << ")";
}

// Column 5 spans x 160 to 191 and column 9 x 288 to 319: the walker's box
// reaches 16 to its left and 15 to its right of its whole-pixel x.
const WallCase WallCases[] = {
    {"wall on its left", 5, 215, 0, 9},  // x 208.6 meets it, 207.8 is in
    {"wall on its right", 9, 266, 1, 9}, // x 272.4 meets it, 273.2 is in
};

class EnemyWallTest : public EnemyTest, public testing::WithParamInterface<WallCase> {};

TEST_P(EnemyWallTest, TurnsOnceOnePixelIsInTheWall)
{
    const WallCase& c = GetParam();
    SetCell(c.column, 15, CellHardBlock);
    EnemyRecord& e = Place(0, Walker, c.startX, 496, c.dir);
    const double step = c.dir == 1 ? 0.8 : -0.8;
    Ticks(c.turnFrame - 1);
    EXPECT_EQ(e.dir, c.dir) << "its edge only meets the wall";
    Tick();
    EXPECT_NEAR(e.x, c.startX + c.turnFrame * step, 1e-9);
    EXPECT_EQ(e.dir, 1 - c.dir) << "one pixel in, it turns";
    Tick();
    EXPECT_NEAR(e.x, c.startX + (c.turnFrame - 1) * step, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyWallTest, testing::ValuesIn(WallCases), CaseName());

} // namespace
