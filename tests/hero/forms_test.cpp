// Growing, shrinking, blinking, a lost life, and her hops in the closing
// room. GAME OVER, the way out of the closing room and the run's counters
// are tested with the scenes (tests/scenes/run_end_test.cpp).
#include "hero_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/scene_name.h"

namespace {

struct GrowCase {
    const char* name;
    int ceilingRow; // -1 for open sky
    double finalY;
};

void PrintTo(const GrowCase& c, std::ostream* out)
{
    *out << c.name << " (ceiling row " << c.ceilingRow << ", ends at y " << c.finalY << ")";
}

// Under a ceiling one cell above her head the head-room test pushes the
// grown heroine down until her head is just below that cell; with a ceiling
// two cells above the floor she just fits and stays where she stood.
const GrowCase GrowCases[] = {{"open sky", -1, 480.0}, {"low ceiling", 14, 512.0}, {"just room for her", 13, 480.0}};

class GrowTest : public HeroTest, public testing::WithParamInterface<GrowCase> {};

TEST_P(GrowTest, FortyFiveFrozenFramesThenBig)
{
    const GrowCase& c = GetParam();
    if (c.ceilingRow >= 0)
        for (int col = 0; col < MapWidth; col++) SetCell(col, c.ceilingRow, CellHardBlock);
    p.growing = 1;
    p.growClock = 0;
    for (int f = 1; f <= 44; f++) {
        Step(KeyRight);
        ASSERT_EQ(p.form, 1) << "frame " << f;
        ASSERT_EQ(p.x, 146.0) << "frozen on frame " << f;
        if (c.ceilingRow < 0 && f == 5) {
            EXPECT_EQ(p.sprite, HeroBigTiles[5]);
            EXPECT_EQ(p.y, 480.0);
        }
        if (c.ceilingRow < 0 && f == 10) {
            EXPECT_EQ(p.sprite, HeroBigTiles[0]);
        }
        if (c.ceilingRow < 0 && f == 15) {
            EXPECT_EQ(p.sprite, HeroSmallTiles[0]);
            EXPECT_EQ(p.y, 496.0);
        }
    }
    Step(KeyRight);
    EXPECT_EQ(p.form, 2);
    EXPECT_EQ(p.growing, 0);
    EXPECT_EQ(p.growClock, 45);
    EXPECT_EQ(p.y, c.finalY);
    // The movement runs again on the frame the animation ends.
    if (c.finalY == 480.0) {
        EXPECT_EQ(p.vx, 0.2);
        EXPECT_EQ(p.x, 146.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroine, GrowTest, testing::ValuesIn(GrowCases), CaseName());

TEST_F(HeroTest, APowerUpWhileBigKeepsHerBigAndFreezesNothing)
{
    p.form = 2;
    ResetPlayerForStage(p);
    p.growing = 1;
    Step(KeyRight);
    EXPECT_EQ(p.growing, 0);
    EXPECT_EQ(p.form, 2);
    EXPECT_EQ(p.vx, 0.2);
}

TEST_F(HeroTest, AHitWhileBigShrinksOverFortyFiveFramesThenBlinksFor120)
{
    p.form = 2;
    ResetPlayerForStage(p);
    HurtHeroine(p);
    EXPECT_EQ(SoundsPlayed(PowerDownSound), 1);
    EXPECT_EQ(SoundsPlayed(MissSound), 0);
    HurtHeroine(p); // a second hit during the shrink changes nothing
    Steps(KeyRight, 10);
    HurtHeroine(p);
    EXPECT_EQ(p.hurtClock, 10);
    Steps(KeyRight, 34);
    EXPECT_EQ(p.form, 2);
    EXPECT_EQ(p.x, 146.0);
    Step(KeyRight);
    EXPECT_EQ(p.form, 1);
    EXPECT_EQ(p.hurt, 0);
    EXPECT_EQ(p.y, 496.0); // her feet stay on the ground
    EXPECT_EQ(p.invincible, 1);
    HurtHeroine(p);
    EXPECT_EQ(p.hurt, 0);
    Steps(0, 119);
    EXPECT_EQ(p.invincible, 1);
    Step(0);
    EXPECT_EQ(p.invincible, 0);
    HurtHeroine(p);
    EXPECT_EQ(p.hurt, 1);
}

TEST_F(HeroTest, ALostLifeLeapsAndReturnsToTheIntroCardAt300)
{
    HurtHeroine(p);
    EXPECT_EQ(SoundsPlayed(MissSound), 1);
    Step(KeyRight);
    EXPECT_EQ(p.missState, LosingLife);
    EXPECT_EQ(p.missClock, 1);
    EXPECT_EQ(p.sprite, HeroSmallTiles[2]);
    EXPECT_EQ(Frame.calls[Frame.count - 1].op, OpStop);
    Steps(KeyRight, 58);
    EXPECT_EQ(p.y, 496.0);
    ClearFrameRecord();
    Step(0);
    EXPECT_EQ(SoundsPlayed(MissJingle), 1);
    EXPECT_EQ(p.airState, MissLeap);
    EXPECT_EQ(p.y, 486.0);
    Steps(0, 239);
    EXPECT_GT(p.y, 608.0); // the map does not catch her
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(CurrentScene(), Play);
    Step(0);
    EXPECT_EQ(p.lives, 4);
    EXPECT_EQ(p.missState, Playing);
    EXPECT_EQ(CurrentScene(), WorldIntro);
    EXPECT_EQ(IntroClock, 0);
}

TEST_F(HeroTest, TheClosingRoomHopsEverySecondAndIgnoresJump)
{
    p.world = 3;
    ResetPlayerForStage(p);
    Steps(0, 20); // drop to the floor
    EXPECT_EQ(p.airState, OnGround);
    StageClock = 2;
    Step(KeyJump);
    EXPECT_EQ(p.airState, OnGround);
    StageClock = 61;
    Step(0);
    EXPECT_EQ(p.airState, Dropping);
    EXPECT_EQ(p.y, 488.0);
    EXPECT_NEAR(p.vy, 7.6, 1e-9);
}

} // namespace
