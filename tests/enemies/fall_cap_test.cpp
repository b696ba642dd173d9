// Walkers and bosses fall no faster than 32 pixels a frame, whichever way
// they face: a fall a hair short of the cap is held at it, one well short of
// it is not touched, and a long fall from rest settles on it exactly.
#include "boss_fixture.h"
#include "tests/support/case_name.h"

namespace {

struct FallCase {
    const char* name;
    bool boss;
    int32_t dir;
    double startVy;
    double vyAfterAFrame;
};

// Gravity 0.4: -31.8 would become -32.2, -20 becomes -20.4.
const FallCase FallCases[] = {
    {"walker facing left a hair from the cap", false, 0, -31.8, -32},
    {"walker facing right a hair from the cap", false, 1, -31.8, -32},
    {"walker facing left well short of the cap", false, 0, -20, -20.4},
    {"walker facing right well short of the cap", false, 1, -20, -20.4},
    {"walker at the cap", false, 0, -32, -32},
    {"boss facing left a hair from the cap", true, 0, -31.8, -32},
    {"boss facing right a hair from the cap", true, 1, -31.8, -32},
    {"boss facing left well short of the cap", true, 0, -20, -20.4},
    {"boss facing right well short of the cap", true, 1, -20, -20.4},
};

void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name << " (starting at vy " << c.startVy << ")"; }

class FallCapTest : public BossTest, public testing::WithParamInterface<FallCase> {
protected:
    // High above the room, where every cell is empty, falling.
    EnemyRecord& Faller(const FallCase& c)
    {
        EnemyRecord& e = Place(0, c.boss ? JumpBoss : Walker, 288, -20000, c.dir);
        e.airborne = 1;
        e.vy = c.startVy;
        e.gravity = 0.4;
        return e;
    }
    static void Fall(const FallCase& c, EnemyRecord& e)
    {
        if (c.boss) FallBoss(e, ChipJumpBossRising, ChipJumpBossFalling);
        else CollideEnemyWithMap(e);
    }
};

TEST_P(FallCapTest, OneFrameOfFallingStopsAtTheCap)
{
    const FallCase& c = GetParam();
    EnemyRecord& e = Faller(c);
    Fall(c, e);
    EXPECT_EQ(e.vy, c.vyAfterAFrame) << c.name;
    EXPECT_EQ(e.y, -20000 - c.startVy) << c.name << ": it moves by the speed it had";
}

TEST_P(FallCapTest, ALongFallFromRestSettlesOnTheCap)
{
    const FallCase& c = GetParam();
    EnemyRecord& e = Faller(c);
    e.vy = 0;
    double slowest = 0;
    for (int frame = 0; frame < 120; frame++) {
        Fall(c, e);
        slowest = std::min(slowest, e.vy);
    }
    EXPECT_EQ(slowest, -32) << c.name << ": never past the cap";
    EXPECT_EQ(e.vy, -32) << c.name << ": and held there";
    EXPECT_EQ(e.dir, c.dir) << c.name << ": falling never turns it";
}

INSTANTIATE_TEST_SUITE_P(Enemies, FallCapTest, testing::ValuesIn(FallCases), CaseName());

} // namespace
