// The frame loop from program start: scenes, their order, and savestates.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/savestate.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "tests/support/scene_name.h"
#include "tools/sim/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessPadBits = 0;
        ASSERT_EQ(StartGame(), 0);
    }
    void TearDown() override { StopGame(); }

    // Runs a frame and answers the scene it ran as.
    SceneNumber Step(uint32_t bits)
    {
        HeadlessPadBits = bits;
        const SceneNumber scene = CurrentScene();
        EXPECT_EQ(RunFrame(), 0);
        return scene;
    }
};

std::string DumpNow(int frame)
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    WriteDump(out, frame, SceneId);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST_F(FrameLoopTest, StartsWithLoadThenEnterTitleThenTitle)
{
    EXPECT_EQ(Step(0), Load);
    EXPECT_EQ(Frame.count, 0) << "the Load frame draws nothing";
    EXPECT_EQ(Step(0), EnterTitle);
    EXPECT_EQ(Step(0), Title);
    EXPECT_EQ(Step(0), Title);
    EXPECT_EQ(Player.lives, 5);
    EXPECT_EQ(Player.startX, 146.0);
    EXPECT_EQ(Player.form, 1);
}

TEST_F(FrameLoopTest, PrepareStageResetsTheHeroineAndDrawsNothing)
{
    Step(0);
    SceneId = PrepareStage;
    Player.world = 2;
    Player.stage = 3;
    Player.paused = 1;
    EXPECT_EQ(Step(0), PrepareStage);
    EXPECT_EQ(Frame.count, 0);
    EXPECT_EQ(CurrentScene(), Play);
    EXPECT_EQ(Player.active, 1);
    EXPECT_EQ(Player.x, 146.0 + 128);
    EXPECT_EQ(Player.y, 464.0);
    EXPECT_EQ(Player.paused, 0);
}

TEST_F(FrameLoopTest, AnUnknownSceneRunsNothingButTheDebugLine)
{
    Step(0);
    SceneId = 55;
    EXPECT_EQ(Step(0x10), SceneNumber(55));
    ASSERT_EQ(Frame.count, 1);
    EXPECT_EQ(Frame.calls[0].op, OpDebug);
    EXPECT_STREQ(RecordedText(Frame.calls[0]), "不明なMode");
    EXPECT_EQ(PadHold[PadJump], 1) << "the controls are still counted";
    EXPECT_EQ(CurrentScene(), SceneNumber(55));
}

TEST_F(FrameLoopTest, RestoringASavestateRepeatsTheRunExactly)
{
    // Into the first stage, then play on with jumps (stones, quakes) and
    // chance drawn along the way.
    for (int f = 0; f < 330; f++) Step(f == 8 ? 0x800 : 0);
    ASSERT_EQ(CurrentScene(), Play);
    GameSnapshot saved;
    SaveGame(saved);
    auto playOn = [&]() {
        std::string dumps;
        for (int f = 0; f < 300; f++) {
            Step(f % 7 == 0 ? 0x14 : 0x4);
            KitRandom(1000);
            dumps += DumpNow(f);
        }
        return dumps + std::to_string(KitRandom(1000000));
    };
    const std::string first = playOn();
    RestoreGame(saved);
    EXPECT_EQ(playOn(), first);
}

// The floating boss's dark room: the lights on and their timer near its end,
// the boss dropping bombs and walkers, PIPSA jumping about under them. The
// lights go out and the fight goes on after the save, so every global, pool
// and record of both must come back with it.
TEST_F(FrameLoopTest, RestoringASavestateRepeatsTheLightsAndTheBossFightExactly)
{
    Step(0);
    SceneId = PrepareStage;
    Player.world = 1;
    Player.stage = 3;
    Step(0);
    ASSERT_EQ(CurrentScene(), Play);
    DarkFlag = 0;
    DarkOpacity = 0;
    LightTimer = 380;
    auto play = [&](int frames) {
        std::string dumps;
        for (int f = 0; f < frames; f++) {
            Step(f % 40 == 0 ? 0x10 : (f / 60) % 2 == 0 ? 0x4 : 0x2);
            dumps += DumpNow(f);
        }
        return dumps;
    };
    play(60);
    GameSnapshot saved;
    SaveGame(saved);
    const std::string first = play(240);
    ASSERT_EQ(DarkFlag, 1) << "the lights went out after the save";
    RestoreGame(saved);
    EXPECT_EQ(play(240), first);
}

// One sound from each update of a play frame shows the order they run in:
// the stage's quake, a coin under her, a freezer stopping, her jump.
TEST_F(FrameLoopTest, APlayFrameUpdatesTheStageTheObjectsTheEnemiesThenTheHeroine)
{
    Step(0);
    SceneId = PrepareStage;
    Step(0);
    ASSERT_EQ(CurrentScene(), Play);
    Step(0);
    ASSERT_EQ(Player.airState, OnGround);
    QuakeFlag = 1;
    ObjectRecord& coin = ObjectPool[0];
    coin = ObjectRecord{};
    coin.active = 1;
    coin.kind = Coin;
    coin.x = static_cast<int32_t>(Player.x);
    coin.y = static_cast<int32_t>(Player.y);
    EnemyRecord& freezer = EnemyPool[0];
    freezer = EnemyRecord{};
    freezer.active = EnemyAlive;
    freezer.kind = Freezer;
    freezer.x = Player.x + 200;
    freezer.y = 496;
    freezer.timer = 179;
    Step(0x10);
    std::vector<int32_t> sounds;
    for (int i = 0; i < Frame.count; i++) {
        const int32_t h = Frame.calls[i].handle;
        if (Frame.calls[i].op == OpSound &&
            (h == QuakeSound || h == CoinSound || h == FreezeSound || h == HeroJumpSound))
            sounds.push_back(h);
    }
    EXPECT_EQ(sounds, (std::vector<int32_t>{QuakeSound, CoinSound, FreezeSound, HeroJumpSound}));
}

} // namespace
