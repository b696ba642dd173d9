// Warps: a settled stone on an entrance reappears beside an exit ahead.
#include "object_fixture.h"
#include "tests/support/case_name.h"

namespace {

// An entrance at column ce in row 15 and an exit at column cx in row 8; the
// exit counts when its x is more than 64 and less than 384 ahead.
struct WarpCase {
    const char* name;
    int entrance, exit;
    bool moves;
};

void PrintTo(const WarpCase& c, std::ostream* out)
{
    *out << c.name << " (entrance " << c.entrance << ", exit " << c.exit << ", "
         << (c.moves ? "moves her" : "leaves her") << ")";
}

const WarpCase WarpCases[] = {
    {"384 ahead", 1, 13, false}, // x 48 and 432: 432 is not less than 48 + 384
    {"352 ahead", 2, 13, true},  // x 80 and 432
    {"64 ahead", 10, 12, false}, // 64 ahead is not more than 64
    {"96 ahead", 10, 13, true},  {"behind", 10, 8, false},
};

class WarpTest : public ObjectTest, public testing::WithParamInterface<WarpCase> {};

TEST_P(WarpTest, SettledStoneRidesToAnExitAhead)
{
    const WarpCase& c = GetParam();
    SetCell(c.entrance, 15, CellWarpEntrance);
    SetCell(c.exit, 8, CellWarpExit);
    Update();
    StoneRecord& s = PlaceStone(32 * c.entrance + 16, 32 * 15, 2);
    Update();
    EXPECT_EQ(SoundsPlayed(WarpSound), 1);
    if (c.moves) {
        EXPECT_EQ(s.x, 32 * c.exit + 32);
        EXPECT_EQ(s.y, 32 * 9);
    } else {
        EXPECT_EQ(s.x, 32 * c.entrance + 16);
        EXPECT_EQ(s.y, 32 * 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, WarpTest, testing::ValuesIn(WarpCases), CaseName());

TEST_F(ObjectTest, OnlySettledStonesWarpAndTheFirstExitInThePoolWins)
{
    SetCell(10, 15, CellWarpEntrance);
    SetCell(11, 15, CellWarpEntrance);
    SetCell(20, 6, CellWarpExit); // first exit in map order, so first in the pool
    SetCell(16, 8, CellWarpExit);
    Update();
    StoneRecord& s = PlaceStone(32 * 10 + 32, 32 * 15, 1);
    Update();
    EXPECT_EQ(SoundsPlayed(WarpSound), 0);
    s.state = 2;
    Update();
    EXPECT_EQ(SoundsPlayed(WarpSound), 1) << "moved by the first entrance, away from the second";
    EXPECT_EQ(s.x, 32 * 20 + 32);
    EXPECT_EQ(s.y, 32 * 7);
}

// Entrances and exits turn together, by the object clock, through four
// pictures eight frames each.
TEST_F(ObjectTest, WarpsTurnThroughFourPicturesEightFramesEach)
{
    SetCell(10, 15, CellWarpEntrance);
    SetCell(14, 8, CellWarpExit);
    const struct {
        int frame, tile;
    } moments[] = {{1, 76}, {7, 76}, {8, 77}, {15, 77}, {16, 78}, {23, 78}, {24, 79}, {31, 79}, {32, 76}, {40, 77}};
    int frame = 0;
    for (const auto& m : moments) {
        while (frame < m.frame) {
            Update();
            frame++;
        }
        EXPECT_EQ(ObjectPool[0].image, ChipTiles[m.tile]) << "entrance, frame " << m.frame;
        EXPECT_EQ(ObjectPool[1].image, ChipTiles[m.tile]) << "exit, frame " << m.frame;
    }
}

} // namespace
