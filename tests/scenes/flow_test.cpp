// What follows what the rooms below tell the scenes: a cleared stage leads
// to the next stage's card, a cleared world to the next world's first stage
// and after the third to the closing room, a lost life to the same stage's
// card with a life less, and the last life to GAME OVER instead.
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "tests/support/case_name.h"
#include "tests/support/scene_name.h"

#include <gtest/gtest.h>

namespace {

struct FlowCase {
    const char* name;
    void (*told)(PlayerState&);
    int32_t world, stage, lives;
    // what follows
    int32_t nextWorld, nextStage, nextLives, missState;
    SceneNumber scene;
};

const FlowCase FlowCases[] = {
    {"stage 1-1 cleared", StageCleared, 0, 0, 3, 0, 1, 3, Playing, WorldIntro},
    {"stage 2-3 cleared", StageCleared, 1, 2, 3, 1, 3, 3, Playing, WorldIntro},
    {"world 1 cleared", WorldCleared, 0, 3, 3, 1, 0, 3, Playing, WorldIntro},
    {"world 3 cleared leads to the closing room", WorldCleared, 2, 3, 3, 3, 0, 3, Playing, WorldIntro},
    {"a life lost", LifeLost, 1, 2, 3, 1, 2, 2, Playing, WorldIntro},
    {"a life nearly lost with lives to spare", LifeNearlyLost, 1, 2, 2, 1, 2, 2, LosingLife, Play},
    {"the last life nearly lost ends the game", LifeNearlyLost, 1, 2, 1, 1, 2, 0, GameOverShown, Play},
};

void PrintTo(const FlowCase& c, std::ostream* out)
{
    *out << c.name << " (world " << c.world << " stage " << c.stage << " lives " << c.lives << ")";
}

class FlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowTest, TheScenesChooseWhatFollows)
{
    const FlowCase& c = GetParam();
    PlayerState p{};
    p.world = c.world;
    p.stage = c.stage;
    p.lives = c.lives;
    p.startX = 2000; // a checkpoint touched
    p.missState = c.told == LifeNearlyLost ? LosingLife : Playing;
    p.missClock = 279;
    SceneId = Play;
    c.told(p);
    EXPECT_EQ(p.world, c.nextWorld);
    EXPECT_EQ(p.stage, c.nextStage);
    EXPECT_EQ(p.lives, c.nextLives);
    EXPECT_EQ(p.missState, c.missState);
    EXPECT_EQ(CurrentScene(), c.scene);
    // A new stage starts at its start; a lost life keeps the checkpoint.
    const bool newStage = c.told == StageCleared || c.told == WorldCleared;
    EXPECT_EQ(p.startX, newStage ? StageStartX : 2000);
    EXPECT_EQ(p.missClock, c.missState == GameOverShown ? 0 : 279);
    EXPECT_EQ(InClosingRoom(p), c.nextWorld == ClosingRoomWorld);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FlowTest, testing::ValuesIn(FlowCases), CaseName());

} // namespace
