// A practice started from the title in the middle of a game, and every way
// it ends: the title again, with the game's own stage found where it stood.
// And what the assist switches change of a hit and a lost life.
#include "hero/hurt.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"
#include "tests/support/case_name.h"
#include "tests/support/scene_name.h"

#include <gtest/gtest.h>

namespace {

// A game that had reached 2-3 with two lives, big, with points and coins,
// back on the title after a game over.
PlayerState GameOnTheTitle()
{
    PlayerState p{};
    p.world = 1;
    p.stage = 2;
    p.lives = 2;
    p.form = 2;
    p.score = 4200;
    p.coins = 37;
    p.startX = 2000;
    SceneId = Title;
    return p;
}

struct EndCase {
    const char* name;
    void (*ends)(PlayerState&);
};

const EndCase EndCases[] = {
    {"the stage cleared", StageCleared},
    {"the boss beaten", WorldCleared},
    {"game over or quit", EndGame},
};

class PracticeEnd : public testing::TestWithParam<EndCase> {
protected:
    void TearDown() override { CurrentRunKind = RunKind{}; }
};

TEST_P(PracticeEnd, EndsOnTheTitleWithTheGamesOwnStage)
{
    PlayerState p = GameOnTheTitle();
    StartPractice(p, 2 * 4 + 3);
    EXPECT_EQ(CurrentScene(), WorldIntro);
    EXPECT_EQ(CurrentRunKind.practiceStage, 11);
    EXPECT_EQ(p.world, 2);
    EXPECT_EQ(p.stage, 3);
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.form, 1);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.startX, StageStartX);

    SceneId = Play;
    p.score = 900;
    p.lives = 3;
    GetParam().ends(p);
    EXPECT_EQ(CurrentScene(), EnterTitle);
    EXPECT_FALSE(RunIsPractice(CurrentRunKind));
    EXPECT_EQ(p.world, 1) << "the game continues at 2-3, where it stood";
    EXPECT_EQ(p.stage, 2);
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.startX, StageStartX);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PracticeEnd, testing::ValuesIn(EndCases), CaseName());

struct AssistCase {
    const char* name;
    RunKind kind;
    bool hurt;      // an enemy's touch hurts her
    int livesAfter; // after the last life is lost, from 1
    int32_t missState;
};

const AssistCase AssistCases[] = {
    {"no assist", RunKind{}, true, 0, GameOverShown},
    {"slower", RunKind{WholeGame, 50, false, false}, true, 0, GameOverShown},
    {"infinite lives", RunKind{WholeGame, 100, false, true}, true, 1, LosingLife},
    {"invincible", RunKind{WholeGame, 100, true, false}, false, 1, LosingLife},
};

class AssistSwitches : public testing::TestWithParam<AssistCase> {
protected:
    void TearDown() override { CurrentRunKind = RunKind{}; }
};

TEST_P(AssistSwitches, DecideWhatAHitAndTheLastLifeCost)
{
    const AssistCase& c = GetParam();
    CurrentRunKind = c.kind;
    PlayerState p{};
    p.form = 1;
    HurtHeroine(p);
    EXPECT_EQ(p.hurt, c.hurt ? 1 : 0);

    // The last life, at the moments the miss sequence tells the scenes.
    PlayerState last{};
    last.lives = 1;
    last.missState = LosingLife;
    last.missClock = 279;
    SceneId = Play;
    LifeNearlyLost(last);
    EXPECT_EQ(last.missState, c.missState);
    if (last.missState == LosingLife) {
        LifeLost(last);
        EXPECT_EQ(CurrentScene(), WorldIntro) << "the stage again, from its start or checkpoint";
    }
    EXPECT_EQ(last.lives, c.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssistSwitches, testing::ValuesIn(AssistCases), CaseName());

} // namespace
