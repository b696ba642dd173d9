// The ends of a run: GAME OVER after the last life, the closing room's way
// out, and the run's counters, driven by the heroine's play frames.
#include "tests/hero/hero_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/scene_name.h"

#include <fstream>

namespace {

// Plays out the ends of a run frame by frame and checks the scene, the counters and the score
// file. HeroTest supplies the player p and the steps, so each test sets p first, then steps, then
// looks at p and CurrentScene. SavedScore joins the file's four bytes low byte first and gives -1
// when it cannot read four, which the tests take as nothing saved yet. The ending and counter
// tests run once for each row of their tables.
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
    // After these 278 frames the miss is still running; the single frame after them turns it into
    // GAME OVER and takes the last life.
    Steps(0, 278);
    EXPECT_EQ(p.missState, LosingLife);
    // Empties the record so that the jingle counted below can only come from the next frame.
    ClearFrameRecord();
    Step(0);
    EXPECT_EQ(p.missState, GameOverShown);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.missClock, 1);
    EXPECT_EQ(SoundsPlayed(GameOverJingle), 1);
    // The clock stands at 1, so 397 frames bring it to 398 with nothing written. The next frame
    // makes it 399, and there the best score goes from 500 to 700 and reaches the file.
    Steps(0, 397);
    EXPECT_EQ(SavedScore(scoreFile), -1);
    Step(KeyJump);
    EXPECT_EQ(p.missClock, 399);
    EXPECT_EQ(p.topScore, 700);
    EXPECT_EQ(SavedScore(scoreFile), 700);
    Step(KeyJump); // still held: no fresh press
    EXPECT_EQ(p.missState, GameOverShown);
    // A frame with no key held, so that the start press after it is a fresh one.
    Step(0);
    Step(KeyStart);
    EXPECT_EQ(CurrentScene(), EnterTitle);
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

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.name << " (StageClock " << c.clock << ", keys 0x" << std::hex << c.keys << std::dec << ", "
         << (c.leaves ? "leaves" : "stays") << ")";
}

// The rows stand on both sides of the limit: start leaves at 841 but not at 840, and jump does not
// leave even at 900.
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
    // Set after the reset, so that nothing the reset does can replace the row's clock.
    StageClock = c.clock;
    // Right is held along with the row's keys; without it the check that she stays at 288 would
    // prove nothing.
    Step(c.keys | KeyRight);
    EXPECT_EQ(p.x, 288.0); // no walking in the closing room
    EXPECT_EQ(CurrentScene(), c.leaves ? EnterTitle : Play);
    EXPECT_EQ(p.world, c.leaves ? 0 : 3);
    EXPECT_EQ(p.score, c.leaves ? 0 : 1234);
    // 1234 beats the best score of 10, so leaving must write it, while a row that stays must leave
    // no score behind.
    EXPECT_EQ(SavedScore(scoreFile), c.leaves ? 1234 : -1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EndingTest, testing::ValuesIn(EndingCases), CaseName());

struct CounterCase {
    const char* name;
    int32_t score, coins, lives;
    int32_t wantScore, wantCoins, wantLives;
    int lifeUpSounds;
};

void PrintTo(const CounterCase& c, std::ostream* out)
{
    *out << c.name << " (score " << c.score << ", coins " << c.coins << ", lives " << c.lives << " -> score "
         << c.wantScore << ", coins " << c.wantCoins << ", lives " << c.wantLives << ", " << c.lifeUpSounds
         << " extra-life sounds)";
}

// The hundredth coin empties the coin count and sounds even at 99 lives, where no life can be
// added. Lives cut from 120 to 99 make no sound.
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
    // One idle frame is enough to apply the caps and the coin exchange.
    Step(0);
    EXPECT_EQ(p.score, c.wantScore);
    EXPECT_EQ(p.coins, c.wantCoins);
    EXPECT_EQ(p.lives, c.wantLives);
    EXPECT_EQ(SoundsPlayed(LifeUpSound), c.lifeUpSounds);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CounterTest, testing::ValuesIn(CounterCases), CaseName());

} // namespace
