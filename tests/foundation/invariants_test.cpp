// The soak's checks find what they are there to find: each kind of broken
// state, put into a game in play, is reported; the game as it plays is not.
#include "app/frame_loop.h"
#include "app/savestate.h"
#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "scenes/scene.h"
#include "stage/stage_map.h"
#include "tests/support/scene_name.h"
#include "tools/sim/invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Brings a game from its start into Play, then lets each test write bad values straight into the
// globals and call CheckInvariants, which answers a report text, empty when all is well. No frames
// run between the write and the check, so the game cannot put the value right first. The SoakWatch
// passed in carries counts from one check to the next.
class InvariantsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartGame(), 0);
        HeadlessPadBits = 0;
        // The first frame runs the Load scene, so the jump to the intro has to come after it; 130
        // idle frames then reach Play.
        RunFrame();
        GoToWorldIntro();
        for (int frame = 0; frame < 130; frame++) RunFrame();
        ASSERT_EQ(CurrentScene(), Play);
    }
    void TearDown() override { StopGame(); }
};

TEST_F(InvariantsTest, EachBrokenStateIsReported)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, so NaN comes in as an
        // argument.
        void (*breakIt)(double nan);
        const char* report;
    } cases[] = {
        {"position", [](double n) { Player.x = n; }, "not finite"},
        {"speed", [](double) { Player.vy = HUGE_VAL; }, "not finite"},
        {"lives", [](double) { Player.lives = 100; }, "lives 100"},
        {"coins", [](double) { Player.coins = 100; }, "coins 100"},
        {"score", [](double) { Player.score = 1000000; }, "score 1000000"},
        {"stage", [](double) { Player.world = 3, Player.stage = 1; }, "no such stage"},
        {"scene", [](double) { SceneId = 7; }, "scene 7"},
        {"object kind", [](double) { ObjectPool[5] = ObjectRecord{1, 0, 0, 0, 0, 0, 0, 0, 0, 12345, 0, 0, 0}; },
         "kind 12345"},
        {"enemy", [](double n) { EnemyPool[3] = EnemyRecord{1, 0, 0, n, 0, 0, Walker, 0, 0, 0, 0, 0, 0, 0, 0}; },
         "enemy 3"},
        {"stone", [](double) { StonePool[2] = StoneRecord{1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}; }, "stone 2: state 5"},
        {"cell", [](double) { StageMap[MapWidth * 10 + 3] = 128; }, "holds 128"},
    };
    // Taken once, before anything is broken, and restored after each case, so that a report can
    // come only from that case's own change.
    GameSnapshot playing;
    SaveGame(playing);
    SoakWatch watch;
    EXPECT_EQ(CheckInvariants(watch), "");
    for (const auto& c : cases) {
        c.breakIt(nan);
        EXPECT_NE(CheckInvariants(watch).find(c.report), std::string::npos) << c.name;
        RestoreGame(playing);
        EXPECT_EQ(CheckInvariants(watch), "") << c.name;
    }
}

TEST_F(InvariantsTest, StayingInSolidGroundIsAllowedOnlySoLong)
{
    // Looks from row 15 down for the first cell whose tile has solidity exactly 1.
    int solid = -1;
    for (int i = MapWidth * 15; i < MapWidth * MapHeight && solid < 0; i++)
        if (TileSolid[StageMap[i]] == 1) solid = i;
    ASSERT_GE(solid, 0);
    SoakWatch watch;
    for (int frame = 1; frame <= MaxFramesInGround + 1; frame++) {
        // Undoes the index, row * MapWidth + column, and puts her 16 pixels into that cell both
        // ways.
        Player.x = (solid % MapWidth) * CellSize + 16;
        Player.y = (solid / MapWidth) * CellSize + 16;
        const std::string report = CheckInvariants(watch);
        // The limit itself still passes; only the one check beyond it reports.
        if (frame <= MaxFramesInGround) EXPECT_EQ(report, "") << frame;
        else EXPECT_NE(report.find("inside solid ground"), std::string::npos) << report;
    }
    // One cell up she counts as out of the ground, and the count must fall to 0, not merely stop
    // growing.
    Player.y -= CellSize;
    Player.missState = 0;
    CheckInvariants(watch);
    EXPECT_EQ(watch.framesInGround, 0);
}

} // namespace
