// The Kusudama, the checkpoint and the way they change the run, in the
// real frame loop on the game's own stages.
#include "object_fixture.h"

#include "app/top_score.h"
#include "platform/headless/headless.h"
#include "scenes/scene_steps.h"
#include "tests/support/boot_game.h"
#include "tests/support/own_home.h"
#include "tests/support/scene_name.h"

#include <cstdlib>
#include <string>

namespace {

TEST_F(ObjectTest, GoalReachSmallStandingMissesBigStandingTouches)
{
    SetCell(5, 11, CellKusudama); // y 352: reaches down to 480
    Update();
    const ObjectRecord& ball = *Live(Kusudama)[0];
    p.x = 176;
    Update();
    EXPECT_EQ(ball.timer, 0) << "small, her box starts at 480";
    p.form = 2;
    p.y = 480;
    DarkFlag = 1;
    Update();
    EXPECT_EQ(ball.timer, 1);
    EXPECT_EQ(p.stageClear, 1);
    EXPECT_EQ(p.score, 500);
    EXPECT_EQ(DarkFlag, 0);
    EXPECT_EQ(SoundsPlayed(ClearSound), 1);
    EXPECT_EQ(ball.image, KusudamaTiles[0]);
    const int opens[] = {0, 1, 1, 1, 2};
    for (int t : opens) {
        Update();
        EXPECT_EQ(ball.image, KusudamaTiles[t]) << ball.timer;
    }
    EXPECT_EQ(p.score, 500) << "touched once";
}

class GoalPlayTest : public testing::Test {
protected:
    std::string scoreFile = (ThisTest().root / "SaveData.dat").string();

    static void Frames(int count)
    {
        for (int i = 0; i < count; i++) {
            HeadlessPadBits = 0;
            RunFrame();
        }
    }
    static void Shot(const char* name)
    {
        const char* folder = std::getenv("KOBLE_SHOTS");
        if (!folder) return;
        EXPECT_EQ(HeadlessScreenshot((std::string(folder) + "/" + name + ".png").c_str()), 0);
    }

    // Boots the game and plays into world w, stage s from x.
    void PlayStage(int world, int stage, double startX) { PlayIntoStage(scoreFile.c_str(), world, stage, startX); }
    void TearDown() override { TopScoreFile = "SaveData.dat"; }
};

// From touching the ball to the next stage: the jingle at 120, the intro card
// at 480, then world 1-2 from its start.
TEST_F(GoalPlayTest, GoalLeadsThroughTheIntroCardToTheNextStage)
{
    PlayStage(0, 0, 146);
    Player.x = 6000; // the camera follows at the end of the frame
    Frames(2);
    ASSERT_EQ(Live(Kusudama).size(), 1u);
    const ObjectRecord& ball = *Live(Kusudama)[0];
    Player.x = ball.x;
    Player.y = ball.y + 64;
    Player.startX = 3000;
    Frames(1);
    ASSERT_EQ(Player.stageClear, 1);
    EXPECT_EQ(FrameSoundCalls(OpStop, StageMusic), 1);
    int jingleAt = 0, frames = 0;
    while (SceneId == Play && frames < 600) {
        Frames(1);
        frames++;
        if (ball.timer == 200) Shot("goal_ball_open");
        if (jingleAt == 0 && FrameSoundCalls(OpSound, ClearJingle) == 1) jingleAt = frames;
        EXPECT_EQ(FrameSoundCalls(OpSound, StageMusic), 0) << "the music stays silent";
    }
    EXPECT_EQ(jingleAt, 119);
    EXPECT_EQ(frames, 479);
    EXPECT_EQ(CurrentScene(), WorldIntro);
    EXPECT_EQ(Player.stage, 1);
    EXPECT_EQ(Player.startX, 146.0);
    EXPECT_EQ(IntroClock, 0);
    while (SceneId != Play) Frames(1);
    Frames(1);
    EXPECT_EQ(MapWidth, 200);
    EXPECT_EQ(Player.x, 146.0);
    EXPECT_EQ(Player.stageClear, 0);
    EXPECT_GT(LiveCount(), 0);
}

// Touched, the checkpoint moves the restart point; after a lost life the
// stage starts there, and the checkpoint is spent and never drawn.
TEST_F(GoalPlayTest, CheckpointMovesTheRestartAndIsThenSpent)
{
    PlayStage(0, 0, 146);
    int cc = -1, cr = -1;
    for (int r = 0; r < MapHeight && cc < 0; r++)
        for (int c = 0; c < MapWidth; c++)
            if (StageLayout(0, 0).map[r * MapWidth + c] == 26) {
                cc = c;
                cr = r;
            }
    ASSERT_GE(cc, 0);
    ASSERT_EQ(Live(Checkpoint).size(), 1u);
    Player.x = 32 * cc + 16;
    Player.y = 32 * cr + 16;
    Player.airState = Dropping;
    Frames(1);
    EXPECT_EQ(Player.startX, 32 * cc + 16 - 32);
    EXPECT_TRUE(Live(Checkpoint).empty());
    Player.y = 700; // into the pit
    while (SceneId == Play) Frames(1);
    while (SceneId != Play) Frames(1);
    Frames(1);
    EXPECT_EQ(Player.x, 32 * cc + 16 - 32);
    ASSERT_EQ(Live(CheckpointSpent).size(), 1u);
    const ObjectRecord& spent = *Live(CheckpointSpent)[0];
    for (int i = 0; i < Frame.count; i++)
        EXPECT_FALSE(Frame.calls[i].op == OpDraw && Frame.calls[i].x == spent.x - ScrollX &&
                     Frame.calls[i].y == spent.y - ScrollY + QuakeOffset);
}

} // namespace
