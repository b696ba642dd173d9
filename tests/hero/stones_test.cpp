// The stones: wait, fall, land, settle, ride belts, expire, and hit her.
#include "hero_fixture.h"
#include "tests/support/case_name.h"

namespace {

class StoneTest : public HeroTest {
protected:
    StoneRecord& s = StonePool[0];

    // A stone of some age lying or falling at (x, y), the only one in use.
    void PlaceStone(double x, double y, int32_t age, int32_t state)
    {
        SpawnStone(x);
        s.y = y;
        s.age = age;
        s.state = state;
    }
};

struct StoneMoment {
    int32_t age;
    double y;
    int32_t state, landedClock, active;
    int32_t quake;
};

// A stone over the ground at row 16, far from the heroine.
const StoneMoment Moments[] = {
    {1, 32, 0, 0, 1, 0},    {90, 32, 0, 0, 1, 0},   {91, 64, 0, 0, 1, 0},
    {103, 448, 0, 0, 1, 0}, {104, 480, 1, 1, 1, 1}, {107, 480, 1, 4, 1, 0},
    {108, 480, 2, 5, 1, 0}, {600, 480, 2, 5, 1, 0}, {601, 480, 2, 5, 0, 0},
};

TEST_F(StoneTest, WaitsFallsLandsSettlesAndExpires)
{
    SpawnStone(400);
    int age = 0;
    for (const StoneMoment& m : Moments) {
        while (age < m.age) {
            QuakeFlag = 0;
            Step(0);
            age++;
        }
        SCOPED_TRACE(m.age);
        EXPECT_EQ(s.age, m.age);
        EXPECT_EQ(s.y, m.y);
        EXPECT_EQ(s.state, m.state);
        EXPECT_EQ(s.landedClock, m.landedClock);
        EXPECT_EQ(s.active, m.active);
        EXPECT_EQ(QuakeFlag, m.quake);
    }
    EXPECT_EQ(p.hurt, 0);
}

struct FloorCase {
    int32_t code; // at column 12, row 10, under the stone's middle
    double restY;
};

void PrintTo(const FloorCase& c, std::ostream* out)
{
    *out << "stone over cell code " << c.code << " (rests at y " << c.restY << ")";
}

// Bricks do not stop a falling stone; other solid cells do.
const FloorCase FloorCases[] = {{18, 480}, {24, 288}, {22, 288}, {9, 480}};

class StoneFloorTest : public StoneTest, public testing::WithParamInterface<FloorCase> {};

TEST_P(StoneFloorTest, LandsOnTheFirstSolidCellButABrick)
{
    SetCell(12, 10, GetParam().code);
    PlaceStone(400, 32, 90, 0);
    Steps(0, 20);
    EXPECT_EQ(s.y, GetParam().restY);
    EXPECT_EQ(s.state, 2);
}

INSTANTIATE_TEST_SUITE_P(Stones, StoneFloorTest, testing::ValuesIn(FloorCases), CaseName());

TEST_F(StoneTest, ALyingStoneStaysOnABrickAndFallsAgainWhenItsSupportGoes)
{
    SetCell(13, 10, CellBrickHeld);
    PlaceStone(400, 288, 100, 2);
    Step(0);
    EXPECT_EQ(s.state, 2);
    EXPECT_EQ(s.y, 288.0);
    SetCell(13, 10, CellEmpty);
    Step(0);
    EXPECT_EQ(s.state, 0);
    EXPECT_EQ(s.y, 288.0);
    QuakeFlag = 0;
    Steps(0, 6);
    EXPECT_EQ(s.y, 480.0);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(QuakeFlag, 1);
}

struct StoneBeltCase {
    const char* name;
    int32_t under[3]; // the cells under its three columns, 11 to 13
    double push;      // pixels a frame
};

void PrintTo(const StoneBeltCase& c, std::ostream* out)
{
    *out << c.name << " (cells under it " << c.under[0] << ", " << c.under[1] << ", " << c.under[2] << ", pushed "
         << c.push << " a frame)";
}

// Each belt code under the stone carries it once, however many of its
// columns stand on it.
const StoneBeltCase StoneBeltCases[] = {
    {"slow right", {73, 73, 73}, 1.0},
    {"fast right", {74, 74, 74}, 2.4},
    {"slow left", {75, 75, 75}, -1.0},
    {"fast left", {76, 76, 76}, -2.4},
    {"slow and fast right together", {73, 74, 74}, 3.4},
    {"fast right under one edge", {1, 1, 74}, 2.4},
    {"fast left against slow right", {76, 73, 1}, -1.4},
    {"plain ground", {1, 1, 1}, 0.0},
};

class StoneBeltTest : public StoneTest, public testing::WithParamInterface<StoneBeltCase> {};

TEST_P(StoneBeltTest, ALyingStoneRidesEachBeltAtItsSpeed)
{
    const StoneBeltCase& c = GetParam();
    for (int i = 0; i < 3; i++) SetCell(11 + i, 16, c.under[i]);
    PlaceStone(400, 480, 100, StoneSettled);
    Step(0);
    EXPECT_NEAR(s.x, 400 + c.push, 1e-9);
    Step(0);
    EXPECT_NEAR(s.x, 400 + 2 * c.push, 1e-9);
    EXPECT_EQ(s.y, 480.0);
}

INSTANTIATE_TEST_SUITE_P(Stones, StoneBeltTest, testing::ValuesIn(StoneBeltCases), CaseName());

TEST_F(StoneTest, ABeltCarriesALyingStoneUntilItIsLeftBehind)
{
    for (int c = 0; c < 8; c++) SetCell(c, 16, CellBeltLeftFast);
    PlaceStone(200, 480, 100, 2);
    double x = s.x;
    int frames = 0;
    while (s.active == 1 && frames++ < 200) {
        Step(0);
        if (s.active == 1) {
            EXPECT_NEAR(s.x, x - 2.4, 1e-9) << "frame " << frames;
        }
        x = s.x;
    }
    EXPECT_EQ(s.active, 0);
    EXPECT_LT(s.x - ScrollX, -64.0);
    EXPECT_EQ(s.y, 480.0);
}

TEST_F(StoneTest, BeyondTheLastColumnTheMapIsEmptyAndTheStoneFallsAway)
{
    // The row under row 16 begins with solid ground: a read past the end
    // of row 16 must not find it.
    for (int c = 0; c < 4; c++) SetCell(c, 17, 2);
    for (int c = 34; c < 40; c++) SetCell(c, 16, CellBeltRightFast);
    ScrollX = 800;
    PlaceStone(1230, 480, 100, 2);
    int frames = 0;
    while (s.active == 1 && frames++ < 100) Step(0);
    EXPECT_EQ(s.active, 0);
    EXPECT_GE((int)s.x, 40 * 32 + 32);
}

TEST_F(StoneTest, OverAPitItFallsUntilY576)
{
    for (int c = 10; c < 16; c++) SetCell(c, 16, CellEmpty);
    PlaceStone(400, 32, 90, 0);
    int frames = 0;
    while (s.active == 1 && frames++ < 50) Step(0);
    EXPECT_EQ(frames, 19); // 32 px a frame to 608, freed the frame after
}

struct HitCase {
    const char* name;
    int32_t age, state;
    double y, dx;
    int32_t invincible, missState;
    bool hurts;
};

void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name << " (age " << c.age << ", state " << c.state << ", y " << c.y << ", dx " << c.dx << ", invincible "
         << c.invincible << ", missState " << c.missState << ", " << (c.hurts ? "hurts" : "harmless") << ")";
}

// She stands small at (146, 496) on the ground; the stone's hit box hangs
// from its centre down 64 px and reaches 32 px to each side.
const HitCase HitCases[] = {
    {"falling onto her", 100, 0, 416, 0, 0, 0, true},
    {"landed beside her, 47 px", 100, 1, 480, 47, 0, 0, true},
    {"landed, 48 px to the right", 100, 1, 480, 48, 0, 0, false},
    {"landed, 47 px to the left", 100, 1, 480, -47, 0, 0, true},
    {"landed, 48 px to the left", 100, 1, 480, -48, 0, 0, false},
    {"settled", 100, 2, 480, 0, 0, 0, false},
    {"still waiting", 50, 0, 480, 0, 0, 0, false},
    {"she is blinking", 100, 1, 480, 0, 1, 0, false},
    {"she is losing a life", 100, 1, 480, 0, 0, 1, false},
};

class StoneHitTest : public StoneTest, public testing::WithParamInterface<HitCase> {};

TEST_P(StoneHitTest, HurtsHerOnlyWhileFallingOrLanded)
{
    const HitCase& c = GetParam();
    PlaceStone(146 + c.dx, c.y, c.age, c.state);
    p.invincible = c.invincible;
    p.missState = c.missState;
    p.missClock = 10;
    Step(0);
    EXPECT_EQ(p.hurt, c.hurts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stones, StoneHitTest, testing::ValuesIn(HitCases), CaseName());

TEST_F(StoneTest, StayingWhereSheLandedSheIsHitByHerOwnStone)
{
    Step(KeyJump);
    Steps(0, 13); // a tapped hop lands on its 14th frame
    ASSERT_EQ(p.airState, OnGround);
    ASSERT_EQ(ActiveStones(), 1);
    int frames = 0;
    while (p.hurt == 0 && frames++ < 200) Step(0);
    EXPECT_EQ(frames, 102); // the stone reaches y 448, just over her head
    EXPECT_EQ(s.y, 448.0);
    Step(0);
    EXPECT_EQ(p.missState, LosingLife);
}

TEST_F(StoneTest, AFullPoolQuakesButSpawnsNothingAndASpawnTakesTheLowestFreeRecord)
{
    for (int i = 0; i < StoneCount; i++) SpawnStone(1000 + i);
    StonePool[5].active = 0;
    SpawnStone(7);
    EXPECT_EQ(StonePool[5].x, 7.0);
    Step(KeyJump);
    Steps(0, 13); // a tapped hop lands on its 14th frame
    ASSERT_EQ(p.airState, OnGround);
    EXPECT_EQ(QuakeFlag, 1);
    EXPECT_EQ(ActiveStones(), StoneCount);
    for (int i = 0; i < StoneCount; i++)
        if (i != 5) {
            ASSERT_EQ(StonePool[i].x, 1000.0 + i);
        }
}

TEST_F(StoneTest, TheGoalClearsEveryStoneAndATransformationFreezesThem)
{
    PlaceStone(400, 32, 10, 0);
    SpawnStone(500);
    p.growing = 1;
    Step(0);
    EXPECT_EQ(s.age, 10);
    p.growing = 0;
    p.form = 1;
    p.stageClear = 1;
    Step(0);
    EXPECT_EQ(ActiveStones(), 0);
}

TEST_F(StoneTest, AToggleBlockCellThrowsTheStoneUpAndRight)
{
    SetCell(12, 15, CellToggleSolid);
    PlaceStone(400, 480, 100, 2);
    Step(0);
    EXPECT_EQ(s.thrown, 1);
    EXPECT_EQ(SoundsPlayed(BlockSound), 1);
    EXPECT_EQ(s.x, 402.0);
    EXPECT_EQ(s.y, 474.0);
    int frames = 0;
    while (s.active == 1 && frames++ < 200) Step(0);
    EXPECT_LT(frames, 200);
}

} // namespace
