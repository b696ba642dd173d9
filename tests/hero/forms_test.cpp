// Growing, shrinking, blinking, lost lives, GAME OVER, the closing room and
// the limits of score, coins and lives.
#include "hero_fixture.h"
#include "tests/support/case_name.h"

#include <fstream>

namespace {

struct GrowCase {
    const char* name;
    int ceilingRow; // -1 for open sky
    double finalY;
};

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
    EXPECT_EQ(SceneId, Play);
    Step(0);
    EXPECT_EQ(p.lives, 4);
    EXPECT_EQ(p.missState, Playing);
    EXPECT_EQ(SceneId, WorldIntro);
    EXPECT_EQ(IntroClock, 0);
}

int32_t SavedScore(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char b[4] = {};
    file.read(reinterpret_cast<char*>(b), 4);
    if (file.gcount() != 4) return -1;
    return (int32_t)(b[0] | b[1] << 8 | b[2] << 16 | (uint32_t)b[3] << 24);
}

TEST_F(HeroTest, TheLastLifeEndsInGameOverThatSavesTheBestScoreAndKeepsTheStage)
{
    p.lives = 1;
    p.world = 1;
    p.stage = 2;
    p.score = 700;
    p.topScore = 500;
    p.coins = 42;
    HurtHeroine(p);
    Steps(0, 278);
    EXPECT_EQ(p.missState, LosingLife);
    ClearFrameRecord();
    Step(0);
    EXPECT_EQ(p.missState, GameOverShown);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.missClock, 1);
    EXPECT_EQ(SoundsPlayed(GameOverJingle), 1);
    Steps(0, 397);
    EXPECT_EQ(SavedScore(scoreFile), -1);
    Step(KeyJump);
    EXPECT_EQ(p.missClock, 399);
    EXPECT_EQ(p.topScore, 700);
    EXPECT_EQ(SavedScore(scoreFile), 700);
    Step(KeyJump); // still held: no fresh press
    EXPECT_EQ(p.missState, GameOverShown);
    Step(0);
    Step(KeyStart);
    EXPECT_EQ(SceneId, EnterTitle);
    EXPECT_EQ(p.missState, Playing);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.form, 1);
    EXPECT_EQ(p.startX, 146.0);
    EXPECT_EQ(p.world, 1);
    EXPECT_EQ(p.stage, 2);
}

struct EndingCase {
    const char* name;
    int32_t clock; // StageClock before the frame
    uint32_t keys;
    bool leaves;
};

const EndingCase EndingCases[] = {
    {"start after 840", 841, KeyStart, true},
    {"start at 840", 840, KeyStart, false},
    {"jump after 840", 900, KeyJump, false},
};

class EndingTest : public HeroTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, LeavingTheClosingRoom)
{
    const EndingCase& c = GetParam();
    p.world = 3;
    p.stage = 0;
    p.score = 1234;
    p.topScore = 10;
    ResetPlayerForStage(p);
    StageClock = c.clock;
    Step(c.keys | KeyRight);
    EXPECT_EQ(p.x, 288.0); // no walking in the closing room
    EXPECT_EQ(SceneId, c.leaves ? EnterTitle : Play);
    EXPECT_EQ(p.world, c.leaves ? 0 : 3);
    EXPECT_EQ(p.score, c.leaves ? 0 : 1234);
    EXPECT_EQ(SavedScore(scoreFile), c.leaves ? 1234 : -1);
}

INSTANTIATE_TEST_SUITE_P(Heroine, EndingTest, testing::ValuesIn(EndingCases), CaseName());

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

struct CounterCase {
    const char* name;
    int32_t score, coins, lives;
    int32_t wantScore, wantCoins, wantLives;
    int lifeUpSounds;
};

const CounterCase CounterCases[] = {
    {"score over its cap", 1000005, 0, 5, 999999, 0, 5, 0},
    {"score and coins at their caps", 999999, 99, 5, 999999, 99, 5, 0},
    {"hundredth coin", 10, 100, 5, 10, 0, 6, 1},
    {"hundredth coin at the most lives", 10, 100, 99, 10, 0, 99, 1},
    {"lives over their cap", 10, 0, 120, 10, 0, 99, 0},
};

class CounterTest : public HeroTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, CapsAndTheHundredthCoin)
{
    const CounterCase& c = GetParam();
    p.score = c.score;
    p.coins = c.coins;
    p.lives = c.lives;
    Step(0);
    EXPECT_EQ(p.score, c.wantScore);
    EXPECT_EQ(p.coins, c.wantCoins);
    EXPECT_EQ(p.lives, c.wantLives);
    EXPECT_EQ(SoundsPlayed(LifeUpSound), c.lifeUpSounds);
}

INSTANTIATE_TEST_SUITE_P(Heroine, CounterTest, testing::ValuesIn(CounterCases), CaseName());

} // namespace
