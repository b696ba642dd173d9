// The spawn scan: which cell codes become which objects, what they leave in
// the map, the order of the records, and a full pool.
#include "object_fixture.h"
#include "tests/support/case_name.h"

namespace {

struct SpawnCase {
    int32_t code;
    int32_t kind;
    int32_t leaves;
    int dx, dy; // how far its first update moves it
};

void PrintTo(const SpawnCase& c, std::ostream* out)
{
    *out << "cell code " << c.code << " (kind " << c.kind << ", leaves " << c.leaves << ", first update moves it "
         << c.dx << ", " << c.dy << ")";
}

const SpawnCase SpawnCases[] = {
    {17, Brick, 18, 0, 0},        {21, CoinBox, 22, 0, 0},     {23, PowerBox, 24, 0, 0},   {26, Checkpoint, 0, 0, 0},
    {28, ExtraLife, 0, 0, 0},     {29, Coin, 0, 0, 0},         {65, ToggleOpen, 66, 0, 0}, {67, ToggleSolid, 68, 0, 0},
    {69, CrumbleBlock, 70, 0, 0}, {71, LightSwitch, 72, 0, 0}, {77, LampOff, 78, 0, 0},    {79, WarpEntrance, 80, 0, 0},
    {81, WarpExit, 82, 0, 0},     {90, PowerUp, 0, 0, 8},      {91, Drifter, 0, -1, 0},    {92, Drifter, 92, -1, 0},
};

class SpawnCodeTest : public ObjectTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnCodeTest, CodeBecomesKindAndLeavesItsReplacement)
{
    const SpawnCase& c = GetParam();
    // A stale record of an earlier use: the scan must set what it names.
    ObjectPool[0].bobOffset = 9;
    ObjectPool[0].bobSpeed = 3.0;
    ObjectPool[0].timer = 77;
    SetCell(20, 9, c.code);
    Update();
    const ObjectRecord& o = ObjectPool[0];
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.x, 32 * 20 + 16 + c.dx);
    EXPECT_EQ(o.y, 32 * 9 + 16 + c.dy);
    EXPECT_EQ(o.bobOffset, 0);
    EXPECT_EQ(o.bobSpeed, 0.0);
    EXPECT_EQ(Cell(20, 9), c.leaves);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_NE(o.image, 0) << "the first update of a spawned object picks its picture";
}

INSTANTIATE_TEST_SUITE_P(Objects, SpawnCodeTest, testing::ValuesIn(SpawnCases), CaseName());

TEST_F(ObjectTest, CodesThatAreNoObjectsStayInTheMap)
{
    const int32_t others[] = {1, 18, 22, 24, 25, 27, 33, 66, 68, 70, 72, 80, 82, 100};
    for (int i = 0; i < 14; i++) SetCell(1 + i, 20, others[i]);
    Update();
    for (int i = 0; i < 14; i++) EXPECT_EQ(Cell(1 + i, 20), others[i]) << others[i];
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(ObjectTest, RecordsLieInMapOrderRowByRow)
{
    SetCell(30, 5, CellBrick);
    SetCell(2, 9, CellCoin);
    SetCell(10, 5, CellCoinBox);
    Update();
    EXPECT_EQ(ObjectPool[0].kind, CoinBox);
    EXPECT_EQ(ObjectPool[1].kind, Brick);
    EXPECT_EQ(ObjectPool[2].kind, Coin);
}

TEST_F(ObjectTest, CheckpointIsSpentOnceTheRestartPointMoved)
{
    SetCell(20, 15, CellCheckpoint);
    p.startX = 3696.0;
    Update();
    EXPECT_EQ(ObjectPool[0].kind, CheckpointSpent);
    EXPECT_EQ(Cell(20, 15), 0);
}

TEST_F(ObjectTest, KusudamaWaitsForTheCameraAndHangsFromItsCellTop)
{
    MapWidth = 200;
    std::memset(StageMap, 0, sizeof StageMap);
    SetCell(191, 11, CellKusudama);
    ScrollX = 5471;
    Update();
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(Cell(191, 11), 99);
    ScrollX = 5472;
    Update();
    ASSERT_EQ(Live(Kusudama).size(), 1u);
    EXPECT_EQ(Live(Kusudama)[0]->y, 352);
    EXPECT_EQ(Live(Kusudama)[0]->x, 6128);
    EXPECT_EQ(Cell(191, 11), 0);
}

TEST_F(ObjectTest, DrifterSourceYieldsOnStageClockOneAndEverySixtyAfter)
{
    SetCell(17, 6, CellDrifterSource);
    std::vector<int> yields;
    for (StageClock = 1; StageClock <= 130; StageClock++) {
        const int before = LiveCount();
        Update();
        if (LiveCount() > before) yields.push_back(StageClock);
    }
    EXPECT_EQ(yields, (std::vector<int>{1, 61, 121}));
    EXPECT_EQ(Cell(17, 6), 92);
}

// More object codes than records: the first 512 in map order now, the rest
// as records are freed.
TEST_F(ObjectTest, FullPoolDelaysTheRestOfTheMap)
{
    MapWidth = 200;
    std::memset(StageMap, 0, sizeof StageMap);
    for (int r = 4; r <= 6; r++)
        for (int c = 0; c < 200; c++) SetCell(c, r, CellBrick); // 600 bricks, far above the heroine
    Update();
    EXPECT_EQ(LiveCount(), 512);
    EXPECT_EQ(Cell(111, 6), 18) << "the 512th brick in map order";
    EXPECT_EQ(Cell(112, 6), 17) << "the 513th keeps its code";
    // In a full pool a break keeps one fragment: the first takes the broken
    // brick's own record, the other three are lost.
    PlaceStone(32 * 5 + 16, 32 * 4);
    Update();
    EXPECT_EQ(Live(Debris).size(), 6u);
    EXPECT_EQ(Cell(5, 4), 0);
    EXPECT_EQ(Cell(6, 5), 0);
    EXPECT_EQ(p.score, 10 * 6) << "three columns by two rows of bricks";
    EXPECT_EQ(LiveCount(), 512);
    // Once the fragments have fallen off the map, the scan takes their records.
    for (int i = 0; i < 200 && !Live(Debris).empty(); i++) Update();
    EXPECT_TRUE(Live(Debris).empty());
    Update();
    EXPECT_EQ(Cell(117, 6), 18);
    EXPECT_EQ(Cell(118, 6), 17);
}

// A new stage starts its objects' pictures from their first: clearing the
// pool starts their clock again, so an item box shows the same tile on a
// stage's first frame however long the stage before it ran.
TEST_F(ObjectTest, ClearingThePoolStartsThePicturesClockAgain)
{
    SetCell(20, 9, 21);
    for (int i = 0; i < 37; i++) Update();
    ASSERT_EQ(ObjectClock, 37);
    ASSERT_EQ(LiveCount(), 1);
    ClearObjectPool();
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(ObjectClock, 0);
}

} // namespace
