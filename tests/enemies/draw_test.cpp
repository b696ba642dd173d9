// Drawing: each record at its screen point, moved by the quake and
// mirrored by its facing; bosses eight times over with their gauge.
#include "enemy_fixture.h"

#include <vector>

namespace {

// Calls DrawEnemies directly, without a Tick(), and compares the draw calls left in the frame
// record. Records come out in pool order, and a boss is followed at once by its gauge, so
// positions in the list from Draws() are part of what is checked. Images are set by hand because
// no update has chosen them.
class DrawTest : public EnemyTest {
protected:
    // Copies the draws in call order and leaves out other recorded calls, so sounds and the like
    // cannot shift the indices.
    static std::vector<KitCall> Draws()
    {
        std::vector<KitCall> draws;
        for (int i = 0; i < Frame.count; i++)
            if (Frame.calls[i].op == OpDraw) draws.push_back(Frame.calls[i]);
        return draws;
    }
};

TEST_F(DrawTest, OrdinaryRecordsAtTheirScreenPointMirroredWhenFacingRight)
{
    ScrollX = 96;
    QuakeOffset = 16;
    // The fractions show that positions lose their decimals: 400.9 - 96 is drawn at 304, and 496.7
    // - 128 + 16 at 384.
    EnemyRecord& a = Place(0, Walker, 400.9, 496.7, 1);
    a.image = ChipTiles[33];
    EnemyRecord& b = Place(3, Leaf, 200.2, 300.2, 0);
    b.image = ChipTiles[45];
    // A defeated record is still drawn; the one with active 0 below is skipped, which leaves two
    // draws.
    b.active = 2;
    EnemyRecord& c = Place(5, Flyer, 250, 250);
    c.image = ChipTiles[36];
    c.active = 0;
    DrawEnemies(p);
    const std::vector<KitCall> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].handle, ChipTiles[33]);
    EXPECT_EQ(d[0].x, 400 - 96);
    EXPECT_EQ(d[0].y, 496 - 128 + 16);
    EXPECT_EQ(d[0].scale, 2.0);
    EXPECT_EQ(d[0].angle, 0.0);
    EXPECT_EQ(d[0].transparent, 1);
    EXPECT_EQ(d[0].mirror, 1);
    EXPECT_EQ(d[1].handle, ChipTiles[45]);
    EXPECT_EQ(d[1].x, 200 - 96);
    EXPECT_EQ(d[1].y, 300 - 128 + 16);
    EXPECT_EQ(d[1].mirror, 0);
}

TEST_F(DrawTest, ABossIsDrawnLargeWithItsGaugeStillThroughAQuake)
{
    QuakeOffset = -8;
    EnemyRecord& boss = Place(0, JumpBoss, 464, 416, 1);
    boss.image = ChipTiles[96];
    boss.hpShown = 3;
    DrawEnemies(p);
    const std::vector<KitCall> d = Draws();
    // One body, one gauge frame and hpShown = 3 ticks.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].handle, ChipTiles[96]);
    EXPECT_EQ(d[0].x, 432);
    // 416 - 128 - 8: the body shakes with the quake, while the gauge keeps its fixed y of 424.
    EXPECT_EQ(d[0].y, 280);
    EXPECT_EQ(d[0].scale, 8.0);
    EXPECT_EQ(d[0].mirror, 1);
    EXPECT_EQ(d[1].handle, ChipTiles[126]);
    EXPECT_EQ(d[1].x, 64);
    EXPECT_EQ(d[1].y, 424);
    EXPECT_EQ(d[1].scale, 2.0);
    EXPECT_EQ(d[1].mirror, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(d[2 + i].handle, ChipTiles[127]);
        EXPECT_EQ(d[2 + i].x, 96 + 8 * i);
        EXPECT_EQ(d[2 + i].y, 424);
    }
}

TEST_F(DrawTest, AFullGaugeRunsFrom96To488)
{
    EnemyRecord& boss = Place(0, SummonBoss, 464, 416);
    boss.image = ChipTiles[112];
    boss.hpShown = 50;
    DrawEnemies(p);
    const std::vector<KitCall> d = Draws();
    // 1 body + 1 frame + 50 ticks; the last tick is at 96 + 8 * 49 = 488.
    ASSERT_EQ(d.size(), 52u);
    EXPECT_EQ(d.back().x, 488);
}

TEST_F(DrawTest, TheFloatBossFadesWithTheLightsButItsGaugeDoesNot)
{
    DarkOpacity = 255;
    EnemyRecord& boss = Place(0, FloatBoss, 464, 240);
    boss.image = ChipTiles[104];
    boss.hpShown = 1;
    Place(1, Walker, 300, 496).image = ChipTiles[32];
    DrawEnemies(p);
    const std::vector<KitCall> d = Draws();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].handle, ChipTiles[104]);
    // The body's opacity is 255 - DarkOpacity: 0 here, and 200 once DarkOpacity is 55.
    EXPECT_EQ(d[0].opacity, 0);
    EXPECT_EQ(d[0].scale, 8.0);
    EXPECT_EQ(d[1].handle, ChipTiles[126]);
    EXPECT_EQ(d[1].opacity, 255);
    EXPECT_EQ(d[2].opacity, 255);
    EXPECT_EQ(d[3].handle, ChipTiles[32]);
    EXPECT_EQ(d[3].opacity, 255);
    DarkOpacity = 55;
    // Without this the second pass would be appended and Draws()[0] would still be the first body,
    // at opacity 0.
    ClearFrameRecord();
    DrawEnemies(p);
    EXPECT_EQ(Draws()[0].opacity, 200);
}

} // namespace
