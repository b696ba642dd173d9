// Stones and popping toggle blocks defeat enemies for 10 points each; every
// living enemy hurts PIPSA on contact; the defeated tumble away.
#include "enemy_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Runs whole enemy frames through Tick() and reads the outcome from the record's active value (1
// living, 2 defeated and falling, 0 free), PIPSA's score and hurt fields, and the sounds of that
// frame. The tables put stones, blocks and PIPSA just inside and exactly on the limits of contact;
// the single tests cover frames in which several of these meet. Tick() lists the popping blocks
// before it updates the enemies, so a block has to be in ObjectPool before the call.
class DefeatTest : public EnemyTest {};

// The enemy's box runs from 384 to 416 across and 480 to 512 down. A stone reaches 32 to either
// side, so 16 + 32 = 48 is the first miss. Vertically it is lopsided: 80 below its centre, so at y
// 400 it ends at 480, and 32 above, so at y 544 it begins at 512. Boxes that merely share an edge
// do not count.
struct StoneCase {
    const char* what;
    double x, y;
    // With state 0 the age decides: 90 still waits, 91 falls. State 1 defeats too, while state 2
    // spares even an enemy it overlaps.
    int32_t age, state, active;
    bool defeats;
};

// GoogleTest finds this overload through the argument's namespace and prints its text for a
// failing case in place of the raw bytes.
void PrintTo(const StoneCase& c, std::ostream* out)
{
    *out << c.what << " (stone at " << c.x << ", " << c.y << ", age " << c.age << ", state " << c.state << ", active "
         << c.active << ", " << (c.defeats ? "defeats" : "spares") << ")";
}

// Against a Jumper standing at (400, 496).
const StoneCase StoneCases[] = {
    {"falling, overhead", 400, 416, 91, 0, 1, true},
    {"its box ends at the enemy's top", 400, 400, 91, 0, 1, false},
    {"just inside, right", 447.9, 448, 91, 0, 1, true},
    {"48 to the right", 448, 448, 91, 0, 1, false},
    {"just inside, left", 352.1, 448, 91, 0, 1, true},
    {"48 to the left", 352, 448, 91, 0, 1, false},
    {"just inside, below", 400, 543.9, 91, 0, 1, true},
    {"48 below", 400, 544, 91, 0, 1, false},
    {"still waiting", 400, 480, 90, 0, 1, false},
    {"just landed", 400, 480, 200, 1, 1, true},
    {"settled", 400, 480, 200, 2, 1, false},
    {"not in use", 400, 480, 200, 0, 0, false},
};

class StoneDefeatTest : public DefeatTest, public testing::WithParamInterface<StoneCase> {};

TEST_P(StoneDefeatTest, AFallingOrFreshlyLandedStoneDefeats)
{
    const StoneCase c = GetParam();
    SCOPED_TRACE(c.what);
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    // PlaceStone has no parameter for active, so the value goes in through the returned reference,
    // before Tick() reads the pool.
    PlaceStone(0, c.x, c.y, c.age, c.state).active = c.active;
    Tick();
    EXPECT_EQ(e.active, c.defeats ? 2 : 1);
    EXPECT_EQ(p.score, c.defeats ? 10 : 0);
    EXPECT_EQ(SoundsPlayed(BlockSound), c.defeats ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stones, StoneDefeatTest, testing::ValuesIn(StoneCases), CaseName());

TEST_F(DefeatTest, TheDefeatedStartFallingInTheSameFrame)
{
    EnemyRecord& e = Place(0, Walker, 400, 496);
    PlaceStone(0, 400, 448);
    Tick();
    EXPECT_EQ(e.active, 2);
    // The walker still takes its own step, 400 - 0.8 = 399.2, and the tumble adds its first 2
    // pixels in the same frame.
    EXPECT_NEAR(e.x, 399.2 + 2, 1e-9);
    EXPECT_EQ(e.y, 492);
    EXPECT_NEAR(e.vy, 3.4, 1e-9);
    const int32_t image = e.image;
    // Up 3, 2, 2, 1, then it hangs for four frames and drops ever faster.
    const double rises[] = {3, 2, 2, 1, 0, 0, 0, 0, -1};
    // The rises fit a speed that loses 0.6 a frame and moves the record by its whole part: 3.4,
    // 2.8, 2.2, 1.6, a hair under 1, 0.4, -0.2, -0.8, -1.4.
    for (double rise : rises) {
        const double y = e.y;
        Tick();
        EXPECT_EQ(y - e.y, rise);
    }
    // Nine frames at 2 pixels add 18. The drift is to the right although dir stays 0, so the
    // tumble does not follow the facing.
    EXPECT_NEAR(e.x, 401.2 + 18, 1e-9);
    EXPECT_EQ(e.image, image);
    EXPECT_EQ(e.dir, 0);
    int frames = 0;
    // The ground at row 16 does not catch it; the record is freed somewhere below 624. The limit
    // of 200 turns a record that stays in use into a failed check instead of an endless loop.
    while (e.active == 2 && frames < 200) {
        Tick();
        frames++;
    }
    EXPECT_EQ(e.active, 0);
    EXPECT_GT(e.y, 624);
    EXPECT_EQ(p.score, 10);
}

TEST_F(DefeatTest, EveryOverlappingStoneDefeatsItAgain)
{
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    // Both stones are 20 to the side, within the limit of 48, so the second pays and sounds again
    // although the first has already set active to 2.
    PlaceStone(0, 380, 448);
    PlaceStone(1, 420, 448);
    Tick();
    EXPECT_EQ(e.active, 2);
    EXPECT_EQ(p.score, 20);
    EXPECT_EQ(SoundsPlayed(BlockSound), 2);
}

// Block and enemy are both 32 square, so centres less than 32 apart overlap: 431 hits and 432
// misses, 527 hits and 528 misses. A ToggleSolid pops while its timer is 0 to 4 and is harmless
// from 5 on.
struct BlockCase {
    const char* what;
    int32_t kind, x, y, timer, active;
    bool defeats;
};

void PrintTo(const BlockCase& c, std::ostream* out)
{
    *out << c.what << " (object kind " << c.kind << " at " << c.x << ", " << c.y << ", timer " << c.timer << ", active "
         << c.active << ", " << (c.defeats ? "defeats" : "spares") << ")";
}

const BlockCase BlockCases[] = {
    {"popping in its cell", ToggleSolid, 400, 496, 0, 1, true},
    {"last popping frame", ToggleSolid, 400, 496, 4, 1, true},
    {"settled", ToggleSolid, 400, 496, 5, 1, false},
    {"open", ToggleOpen, 400, 496, 0, 1, false},
    {"not in use", ToggleSolid, 400, 496, 0, 0, false},
    {"31 to the right", ToggleSolid, 431, 496, 0, 1, true},
    {"32 to the right", ToggleSolid, 432, 496, 0, 1, false},
    {"just under its feet", ToggleSolid, 400, 528, 0, 1, false},
    {"31 below", ToggleSolid, 400, 527, 0, 1, true},
};

class BlockDefeatTest : public DefeatTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(BlockDefeatTest, APoppingToggleBlockDefeatsEvenABomb)
{
    const BlockCase c = GetParam();
    SCOPED_TRACE(c.what);
    for (int32_t kind : {Jumper, Bomb}) {
        // Empties the pools and zeroes the score again; otherwise the second kind would start with
        // the 10 points of the first.
        SetUp();
        EnemyRecord& e = Place(0, kind, 400, 496);
        // Slot 7 has empty slots before it, so the listing must look past free records to find the
        // block.
        ObjectRecord& b = ObjectPool[7];
        b.active = c.active;
        b.kind = c.kind;
        b.x = c.x;
        b.y = c.y;
        b.timer = c.timer;
        Tick();
        EXPECT_EQ(e.active, c.defeats ? 2 : 1);
        EXPECT_EQ(p.score, c.defeats ? 10 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockDefeatTest, testing::ValuesIn(BlockCases), CaseName());

TEST_F(DefeatTest, StonesPassBombsAndTheirBursts)
{
    for (int32_t kind : {Bomb, BombBurst}) {
        SetUp();
        EnemyRecord& e = Place(0, kind, 400, 496);
        // The same stone defeats a Jumper standing here, so the enemy's kind alone decides the
        // outcome.
        PlaceStone(0, 400, 448);
        Tick();
        EXPECT_EQ(e.active, 1);
        EXPECT_EQ(p.score, 0);
    }
}

// x and y are where PIPSA stands. Small (form 1) she is hurt less than 32 away in both directions;
// big (form 2) her reach towards an enemy below grows to 48, so y 448.1 hurts and 448 does not.
struct ContactCase {
    const char* what;
    double x, y;
    int32_t form, invincible, missState;
    bool hurts;
};

void PrintTo(const ContactCase& c, std::ostream* out)
{
    *out << c.what << " (enemy at " << c.x << ", " << c.y << ", form " << c.form << ", invincible " << c.invincible
         << ", missState " << c.missState << ", " << (c.hurts ? "hurts" : "harmless") << ")";
}

// Against a Jumper standing at (400, 496).
const ContactCase ContactCases[] = {
    {"on top of it", 400, 496, 1, 0, 0, true},     {"31.9 to the right", 431.9, 496, 1, 0, 0, true},
    {"32 to the right", 432, 496, 1, 0, 0, false}, {"31.9 to the left", 368.1, 496, 1, 0, 0, true},
    {"32 to the left", 368, 496, 1, 0, 0, false},  {"small, just above", 400, 464.1, 1, 0, 0, true},
    {"small, 32 above", 400, 464, 1, 0, 0, false}, {"small, just below", 400, 527.9, 1, 0, 0, true},
    {"small, 32 below", 400, 528, 1, 0, 0, false}, {"big, just above", 400, 448.1, 2, 0, 0, true},
    {"big, 48 above", 400, 448, 2, 0, 0, false},   {"blinking", 400, 496, 1, 1, 0, false},
    {"losing a life", 400, 496, 1, 0, 1, false},
};

class ContactTest : public EnemyTest, public testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, TouchingAnEnemyHurtsHer)
{
    const ContactCase c = GetParam();
    SCOPED_TRACE(c.what);
    Place(0, Jumper, 400, 496);
    p.x = c.x;
    p.y = c.y;
    p.form = c.form;
    p.invincible = c.invincible;
    p.missState = c.missState;
    // Starts away from 0, so that a hit shows as a reset and a harmless touch as an untouched 33.
    p.hurtClock = 33;
    Tick();
    EXPECT_EQ(p.hurt, c.hurts ? 1 : 0);
    EXPECT_EQ(p.hurtClock, c.hurts ? 0 : 33);
    const int sound = c.form == 1 ? MissSound : PowerDownSound;
    EXPECT_EQ(SoundsPlayed(sound), c.hurts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Contact, ContactTest, testing::ValuesIn(ContactCases), CaseName());

TEST_F(DefeatTest, AnEnemyDefeatedAsSheTouchesItStillHurtsHer)
{
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    PlaceStone(0, 400, 448);
    // She is 20 away, inside the 32 limit. The stone's hit does not cancel the contact of that
    // frame; an enemy that was already defeated when the frame began is harmless.
    p.x = 420;
    Tick();
    EXPECT_EQ(e.active, 2);
    EXPECT_EQ(p.hurt, 1);
}

TEST_F(DefeatTest, ABurstHurtsOnContact)
{
    Place(0, BombBurst, 400, 496);
    p.x = 410;
    Tick();
    EXPECT_EQ(p.hurt, 1);
}

TEST_F(DefeatTest, OnceSheIsHurtTheRecordsAfterTheOneThatHurtHerStandStill)
{
    // Records are updated in pool order and the pass ends at the one that hurts her: slot 0 has
    // taken its 0.8 step, while slot 2 has neither moved nor raised its timer.
    EnemyRecord& before = Place(0, Walker, 600, 496);
    Place(1, Jumper, 400, 496);
    EnemyRecord& after = Place(2, Walker, 700, 496);
    p.x = 400;
    Tick();
    EXPECT_EQ(p.hurt, 1);
    EXPECT_NEAR(before.x, 599.2, 1e-9);
    EXPECT_EQ(after.x, 700);
    EXPECT_EQ(after.timer, 0);
}

TEST_F(DefeatTest, ADefeatedEnemyNoLongerHurts)
{
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    e.active = 2;
    // Less than a whole pixel, so it stays level with her this frame and drifts to 402, 2 pixels
    // from her: distance cannot be what spares her.
    e.vy = 0.5;
    p.x = 404;
    Tick();
    EXPECT_EQ(p.hurt, 0);
}

} // namespace
