// Toggle blocks: the flip, the pop-up that throws stones and PIPSA.
#include "object_fixture.h"

namespace {

// Two solid blocks and one open block in row 12, and a stone over the first.
class ToggleTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        SetCell(10, 12, CellToggleSolid);
        SetCell(12, 12, CellToggleSolid);
        SetCell(20, 12, CellToggleOpen);
    }
};

TEST_F(ToggleTest, NewSolidBlockPopsForTwoUpdatesThenRests)
{
    const ObjectRecord& b = ObjectPool[0];
    const int timers[] = {2, 4, 5, 5};
    const int tiles[] = {65, 66, 67, 67};
    for (int i = 0; i < 4; i++) {
        Update();
        EXPECT_EQ(b.timer, timers[i]);
        EXPECT_EQ(b.image, ChipTiles[tiles[i]]);
    }
    EXPECT_EQ(Cell(10, 12), 68);
    EXPECT_EQ(Cell(20, 12), 66);
    EXPECT_EQ(ObjectPool[2].image, ChipTiles[64]);
}

TEST_F(ToggleTest, PoppingBlockThrowsStonesAndRestingBlockTogglesAll)
{
    Update();
    StoneRecord& s = PlaceStone(32 * 10 + 16, 32 * 10, 2);
    Update(); // still popping: the stone is thrown, whatever its state
    EXPECT_EQ(s.thrown, 1);
    EXPECT_EQ(s.throwSpeed, 4.0);
    EXPECT_EQ(ObjectPool[0].kind, ToggleSolid);
    s.thrown = 0;
    Update(); // resting now, but a settled stone toggles nothing
    EXPECT_EQ(ObjectPool[0].kind, ToggleSolid);
    s.state = 1;
    Update();
    EXPECT_EQ(ObjectPool[0].kind, ToggleOpen);
    EXPECT_EQ(ObjectPool[1].kind, ToggleOpen);
    EXPECT_EQ(Cell(10, 12), 66);
    EXPECT_EQ(Cell(12, 12), 66);
    const ObjectRecord& turned = ObjectPool[2];
    EXPECT_EQ(turned.kind, ToggleSolid);
    EXPECT_EQ(Cell(20, 12), 68);
    EXPECT_EQ(turned.timer, 2) << "after the toggling block in the pool: popping in the same frame";
    // Every solid block is popping again: a stone over one is thrown, and
    // toggles nothing until the blocks rest.
    s.x = turned.x;
    Update();
    EXPECT_EQ(turned.kind, ToggleSolid);
    EXPECT_EQ(s.thrown, 1);
}

TEST_F(ToggleTest, BlockBeforeTheTogglerInThePoolTurnsOnTheNextFrame)
{
    Update();
    Update();
    Update();
    PlaceStone(32 * 12 + 16, 32 * 10, 0);
    Update();
    const ObjectRecord& first = ObjectPool[0];
    EXPECT_EQ(first.kind, ToggleOpen);
    EXPECT_EQ(first.image, ChipTiles[67]) << "handled as solid before the toggle came";
}

} // namespace
