// Stones against bricks and crumbling blocks, and the fragments they leave.
#include "object_fixture.h"
#include "tests/support/case_name.h"

namespace {

// A stone's centre at the top of row 10 over column 20, and one brick at an
// offset from that cell: it breaks when the stone's box reaches it.
struct BrickCase {
    const char* name;
    int dc, dr;
    bool breaks;
};

void PrintTo(const BrickCase& c, std::ostream* out)
{
    *out << c.name << " (stone " << c.dc << " cells across and " << c.dr << " down from the brick, "
         << (c.breaks ? "breaks it" : "misses it") << ")";
}

const BrickCase BrickCases[] = {
    {"two above", 0, -2, false},         {"one above", 0, -1, true},
    {"in its cell", 0, 0, true},         {"one below", 0, 1, true},
    {"two below", 0, 2, false},          {"one left", -1, 0, true},
    {"one right one below", 1, 1, true}, {"two left", -2, 0, false},
    {"two right", 2, 0, false},          {"one left one above", -1, -1, true},
};

class BrickReachTest : public ObjectTest, public testing::WithParamInterface<BrickCase> {};

TEST_P(BrickReachTest, StoneBreaksBricksItsBoxReaches)
{
    const BrickCase& c = GetParam();
    SetCell(20 + c.dc, 10 + c.dr, CellBrick);
    Update();
    PlaceStone(32 * 20 + 16, 32 * 10);
    Update();
    EXPECT_EQ(Cell(20 + c.dc, 10 + c.dr), c.breaks ? 0 : 18);
    EXPECT_EQ(p.score, c.breaks ? 10 : 0);
    EXPECT_EQ(SoundsPlayed(BlockSound), c.breaks ? 1 : 0);
    EXPECT_EQ(Live(Debris).size(), c.breaks ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Objects, BrickReachTest, testing::ValuesIn(BrickCases), CaseName());

TEST_F(ObjectTest, ThrownStoneBreaksNothingAndTwoStonesBreakABrickOnce)
{
    SetCell(20, 10, CellBrick);
    Update();
    PlaceStone(32 * 20 + 16, 32 * 10, 0, 1);
    Update();
    EXPECT_EQ(Cell(20, 10), 18);
    PlaceStone(32 * 20 + 16, 32 * 10);
    PlaceStone(32 * 20 + 10, 32 * 10, 2);
    Update();
    EXPECT_EQ(Cell(20, 10), 0);
    EXPECT_EQ(p.score, 10);
    EXPECT_EQ(Live(Debris).size(), 4u);
}

// A real stone, dropped by the heroine's stone update, through a wall of
// bricks three wide and two deep onto the ground: it breaks all six and
// lands on the ground, not on a brick.
TEST_F(ObjectTest, FallingStoneBreaksThroughBricksTwoDeepAndThreeWide)
{
    for (int c = 19; c <= 21; c++) {
        SetCell(c, 14, CellBrick);
        SetCell(c, 15, CellBrick);
    }
    Update();
    p.x = 32 * 5; // out of the stone's way
    SpawnStone(32 * 20 + 16);
    StonePool[0].age = 90;
    PadHoldCounters pad{};
    for (int i = 0; i < 25; i++) {
        Update();
        UpdateHeroine(p, pad);
        UpdateStones(p);
    }
    for (int c = 19; c <= 21; c++) {
        EXPECT_EQ(Cell(c, 14), 0);
        EXPECT_EQ(Cell(c, 15), 0);
    }
    EXPECT_EQ(p.score, 60);
    EXPECT_EQ(StonePool[0].active, 1);
    EXPECT_EQ(StonePool[0].y, 32.0 * 16 - 32) << "resting on the ground row";
    EXPECT_EQ(StonePool[0].state, 2);
}

TEST_F(ObjectTest, FragmentsFlyApartAndFallOffTheMap)
{
    SetCell(20, 10, CellBrick);
    Update();
    PlaceStone(32 * 20 + 16, 32 * 10);
    Update(); // breaks; the fragments after the brick fly in this update
    StonePool[0].active = 0;
    const ObjectRecord* f = &ObjectPool[0];
    ASSERT_EQ(f->kind, Debris) << "the first fragment takes the brick's record";
    // Fragment 0: left, vy 5.0, already moved once in the break's update.
    EXPECT_EQ(f->x, 32 * 20 + 16 - 2);
    EXPECT_EQ(f->y, 32 * 10 + 16 - 5);
    EXPECT_EQ(f->dir, 0);
    EXPECT_EQ(ObjectPool[3].dir, 1);
    EXPECT_EQ(ObjectPool[3].vy, 8.0 - 0.4);
    Update();
    EXPECT_EQ(f->y, 32 * 10 + 16 - 5 - 4);
    int frames = 2;
    while (f->active == 1 && frames < 300) {
        Update();
        frames++;
    }
    EXPECT_GT(f->y, 624);
    EXPECT_LT(frames, 100);
}

TEST_F(ObjectTest, CrumbleBlockBreaksSixtyFramesAfterTheTouch)
{
    SetCell(20, 15, CellCrumbleBlock);
    Update();
    EXPECT_EQ(ObjectPool[0].image, ChipTiles[68]);
    StoneRecord& s = PlaceStone(32 * 20 + 16, 32 * 14);
    Update(); // the touch
    EXPECT_EQ(ObjectPool[0].timer, 1);
    s.active = 0;
    for (int i = 1; i < 60; i++) {
        Update();
        ASSERT_EQ(Cell(20, 15), 70) << "frame " << i << " after the touch";
        EXPECT_EQ(ObjectPool[0].image, ChipTiles[69]);
    }
    Update();
    EXPECT_EQ(Cell(20, 15), 0);
    EXPECT_EQ(p.score, 10);
    EXPECT_EQ(Live(Debris).size(), 4u);
    EXPECT_EQ(SoundsPlayed(BlockSound), 1);
}

} // namespace
