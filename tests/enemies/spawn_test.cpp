// The pool: which cells spawn and when, the first-free rule, a full pool,
// the despawn test and the order of the branches.
#include "enemy_fixture.h"
#include "tests/support/case_name.h"

namespace {

// One map cell and what a scan must make of it. A kind of -1 is no enemy kind: it marks a code
// that SpawnScan must leave in StageMap without using a record.
struct CellCase {
    int32_t code;
    int32_t kind; // -1: the cell stays in the map
};

// GoogleTest finds this by the argument's type and prints the case with it when a test fails, so
// it has to stay in the same namespace as CellCase.
void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << "cell code " << c.code << " ("
         << (c.kind < 0 ? std::string("stays in the map") : "kind " + std::to_string(c.kind)) << ")";
}

// The codes that stay sit between and around the enemy codes: 38, 40 and 42 lie among 33 to 41 and
// next to them, 50 and 53 on either side of 51 and 52. A scan that took a whole range of codes
// would fail here.
const CellCase CellCases[] = {
    {33, Walker},           {34, Runner}, {35, Hopper},  {36, Jumper}, {37, LeafThrower}, {38, -1},
    {39, BoomerangThrower}, {40, -1},     {41, Freezer}, {42, -1},     {50, -1},          {51, Flyer},
    {52, Circler},          {53, -1},     {32, -1},      {99, -1},
};

class SpawnCellTest : public EnemyTest, public testing::WithParamInterface<CellCase> {};

TEST_P(SpawnCellTest, EnemyCellsBecomeRecordsAndLeaveTheMap)
{
    const CellCase c = GetParam();
    SetCell(7, 9, c.code);
    // Leftovers of an earlier enemy. A freed record keeps its old fields, so the spawn itself has
    // to reset these five; without the odd values here a forgotten reset could pass unseen.
    EnemyPool[0].vy = 3;
    EnemyPool[0].gravity = 9;
    EnemyPool[0].timer = 77;
    EnemyPool[0].dir = 1;
    EnemyPool[0].airborne = 1;
    SpawnScan();
    if (c.kind < 0) {
        // StageMap is stored row by row, so column 7 of row 9 is at 9 * MapWidth + 7.
        EXPECT_EQ(StageMap[9 * MapWidth + 7], c.code);
        EXPECT_EQ(InUse(), 0);
        return;
    }
    const EnemyRecord& e = EnemyPool[0];
    EXPECT_EQ(StageMap[9 * MapWidth + 7], 0);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.kind, c.kind);
    // The record stands at the centre of its 32-pixel cell: 7 * 32 + 16 = 240 across and 9 * 32 +
    // 16 = 304 down.
    EXPECT_EQ(e.x, 240);
    EXPECT_EQ(e.y, 304);
    EXPECT_EQ(e.vy, 0);
    EXPECT_EQ(e.gravity, 0.4);
    EXPECT_EQ(e.timer, 0);
    EXPECT_EQ(e.dir, 0);
    EXPECT_EQ(e.airborne, 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, SpawnCellTest, testing::ValuesIn(CellCases), CaseName());

class SpawnTest : public EnemyTest {};

// A camera place and a column whose cell either spawns in this scan or waits in the map. With the
// camera at 32 the limit is 544: column 17 starts at 17 * 32 = 544 and spawns, column 18 starts at
// 576 and waits.
struct ReachCase {
    int32_t scrollX;
    int column;
    bool spawns;
};

void PrintTo(const ReachCase& c, std::ostream* out)
{
    *out << "camera at " << c.scrollX << ", cell in column " << c.column << " (" << (c.spawns ? "spawns" : "waits")
         << ")";
}

// The left edge may lie at most at ScrollX + 512; there is no left bound.
const ReachCase ReachCases[] = {
    {32, 17, true},   {32, 18, false}, {32, 0, true},    {100, 19, true},
    {100, 20, false}, {576, 34, true}, {576, 35, false},
};

class SpawnReachTest : public EnemyTest, public testing::WithParamInterface<ReachCase> {};

// Calls SpawnScan alone, not Tick, so the despawn test cannot take away a record that a far-left
// cell has just filled.
TEST_P(SpawnReachTest, CellsSpawnAsTheCameraComesNear)
{
    ScrollX = GetParam().scrollX;
    SetCell(GetParam().column, 10, CellWalker);
    SpawnScan();
    EXPECT_EQ(InUse(), GetParam().spawns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Reach, SpawnReachTest, testing::ValuesIn(ReachCases),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores.
                             // Camera and column together are unique in the table, as in
                             // Camera32Column17; a negative number would bring in a minus sign and
                             // break the name.
                             return "Camera" + std::to_string(info.param.scrollX) + "Column" +
                                    std::to_string(info.param.column);
                         });

TEST_F(SpawnTest, TheScanGoesRowByRowLeftToRight)
{
    // The cells are set out of scan order on purpose. Row 6 comes first with column 9 and then
    // column 12, and row 7 last although its column 3 is the leftmost, so records 0, 1 and 2 show
    // the order of the scan.
    SetCell(12, 6, CellFlyer);
    SetCell(3, 7, CellWalker);
    SetCell(9, 6, CellHopper);
    SpawnScan();
    EXPECT_EQ(EnemyPool[0].kind, Hopper);
    EXPECT_EQ(EnemyPool[1].kind, Flyer);
    EXPECT_EQ(EnemyPool[2].kind, Walker);
}

TEST_F(SpawnTest, ABossGetsItsHitPointsAndAFirstPatternAndKeepsItsFall)
{
    SetCell(14, 8, CellJumpBoss);
    // Unlike the walkers and flyers above, a boss keeps the vy and gravity found in the record,
    // while the stale hitCooldown and hpShown must go to 0.
    EnemyPool[0].vy = -5;
    EnemyPool[0].gravity = 0.2;
    EnemyPool[0].hitCooldown = 12;
    EnemyPool[0].hpShown = 9;
    KitSeedRandom(5);
    SpawnScan();
    // The same seed again makes KitRandom(3) repeat the draw the spawn made. This holds only while
    // the pattern is the first number the scan draws; another draw before it could change the
    // expected value.
    KitSeedRandom(5);
    const int pattern = KitRandom(3);
    const EnemyRecord& e = EnemyPool[0];
    EXPECT_EQ(StageMap[8 * MapWidth + 14], 0);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.kind, JumpBoss);
    EXPECT_EQ(e.x, 464);
    EXPECT_EQ(e.y, 272);
    EXPECT_EQ(e.hp, 50);
    EXPECT_EQ(e.hpShown, 0);
    EXPECT_EQ(e.hitCooldown, 0);
    EXPECT_EQ(e.nextPattern, pattern);
    EXPECT_EQ(e.vy, -5);
    EXPECT_EQ(e.gravity, 0.2);
}

TEST_F(SpawnTest, AWholeRoomSpawnsInItsFirstFrame)
{
    // The width is also the step from row to row in StageMap, so the map is emptied after the
    // change and before cells are set.
    MapWidth = 18;
    std::memset(StageMap, 0, sizeof StageMap);
    for (int c = 0; c < 18; c++) SetCell(c, 15, CellFirstGround);
    SetCell(14, 8, CellFloatBoss);
    SetCell(0, 14, CellWalker);
    SetCell(17, 14, CellFlyer);
    Tick();
    EXPECT_EQ(InUse(), 3);
    // A cell that spawned reads 0, so both enemy rows must be empty across the whole width, the
    // first and last columns included.
    for (int c = 0; c < 18; c++) EXPECT_EQ(StageMap[8 * 18 + c] + StageMap[14 * 18 + c], 0);
}

class PoolTest : public EnemyTest {};

// A cell that finds no free record is not lost: it keeps its code, and a later scan tries again.
// With 200 and 201 both free, the lower one is taken.
TEST_F(PoolTest, AFullPoolLeavesTheCellToWaitForTheFirstFreedRecord)
{
    FillPool();
    SetCell(10, 10, CellWalker);
    Tick();
    EXPECT_EQ(StageMap[10 * MapWidth + 10], 33);
    EnemyPool[200].active = 0;
    EnemyPool[201].active = 0;
    Tick();
    EXPECT_EQ(StageMap[10 * MapWidth + 10], 0);
    EXPECT_EQ(EnemyPool[200].kind, Walker);
    EXPECT_EQ(EnemyPool[201].active, 0);
}

// Tick scans the whole map before it tests for despawning. Column 8 comes first and takes record
// 50, column 10 takes 60, and only then is 50 freed, for 272 is less than 320 - 16 = 304. Were the
// despawn test run first, record 50 would still be in use.
TEST_F(PoolTest, ALateSpawnBehindTheCameraGoesAtOnceAndNeverReturns)
{
    ScrollX = 320;
    FillPool();
    SetCell(8, 10, CellWalker);  // centre x 272, more than 16 left of the camera
    SetCell(10, 10, CellWalker); // centre x 336, on screen
    EnemyPool[50].active = 0;
    EnemyPool[60].active = 0;
    Tick();
    EXPECT_EQ(StageMap[10 * MapWidth + 8], 0);
    EXPECT_EQ(StageMap[10 * MapWidth + 10], 0);
    EXPECT_EQ(EnemyPool[50].active, 0);
    EXPECT_EQ(EnemyPool[60].active, 1);
}

TEST_F(PoolTest, ClearingFreesEveryRecordAndNothingElse)
{
    Place(3, Runner, 500, 496).timer = 40;
    // A defeated record, active 2, counts as in use too, so clearing has to free it like a living
    // one.
    EnemyPool[9].active = 2;
    ClearEnemyPool();
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(EnemyPool[3].timer, 40);
    EXPECT_EQ(EnemyPool[3].kind, Runner);
}

// Cases in pairs about each limit, half a pixel apart: x 16 stays and 15.5 goes, y 624 stays and
// 624.5 goes. At the right end the limit itself already goes.
struct DespawnCase {
    const char* what;
    int32_t kind;
    double x, y;
    int32_t stageClear;
    bool stays;
};

void PrintTo(const DespawnCase& c, std::ostream* out)
{
    *out << c.what << " (kind " << c.kind << " at " << c.x << ", " << c.y << ", stageClear " << c.stageClear << ", "
         << (c.stays ? "stays" : "goes") << ")";
}

// A Jumper stands still on the ground for 119 frames; a Flyer's first frames
// do not bob.
const DespawnCase DespawnCases[] = {
    {"16 left of the screen", Jumper, 16, 496, 0, true},
    {"beyond 16 left of the screen", Jumper, 15.5, 496, 0, false},
    {"short of the map's right end", Jumper, 1263.5, 496, 0, true},
    {"at the map's right end", Jumper, 1264, 496, 0, false},
    {"at y 624", Flyer, 600, 624, 0, true},
    {"below y 624", Flyer, 600, 624.5, 0, false},
    {"stage cleared", Jumper, 600, 496, 1, false},
};

class DespawnTest : public EnemyTest, public testing::WithParamInterface<DespawnCase> {};

TEST_P(DespawnTest, LeavesTheScreenOrTheStage)
{
    const DespawnCase c = GetParam();
    SCOPED_TRACE(c.what);
    Place(0, c.kind, c.x, c.y);
    p.stageClear = c.stageClear;
    Tick();
    EXPECT_EQ(EnemyPool[0].active, c.stays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Despawn, DespawnTest, testing::ValuesIn(DespawnCases), CaseName());

// She is hurt in the first frame and growing in the second, so each flag is shown to hold the
// living by itself. The defeated record moves 2 to the side in both frames. Its y goes from 400 to
// 396 because vy is taken away from y: a positive vy is upward.
TEST_F(PoolTest, WhileSheIsHurtTheLivingStandAndTheDefeatedFall)
{
    EnemyRecord& walker = Place(0, Walker, 500, 496);
    EnemyRecord& fallen = Place(1, Runner, 600, 400);
    fallen.active = 2;
    fallen.vy = 4.0;
    SetCell(14, 5, CellWalker);
    p.hurt = 1;
    Tick();
    EXPECT_EQ(walker.x, 500);
    EXPECT_EQ(walker.timer, 0);
    EXPECT_EQ(fallen.x, 602);
    EXPECT_EQ(fallen.y, 396);
    EXPECT_EQ(InUse(), 3); // the scan still runs
    p.hurt = 0;
    p.growing = 1;
    Tick();
    EXPECT_EQ(walker.x, 500);
    EXPECT_EQ(fallen.x, 604);
}

TEST_F(PoolTest, ABossIsNeverDespawned)
{
    // Two reasons that remove a Jumper in the table above hold at once here: an x below 15.5 and a
    // cleared stage. The boss must outlast both.
    Place(0, JumpBoss, 0, 272).hp = 50;
    p.stageClear = 1;
    Tick();
    EXPECT_EQ(EnemyPool[0].active, 1);
}

} // namespace
