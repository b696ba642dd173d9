// What a frame draws for her and her stones.
#include "hero_fixture.h"

namespace {

// Searches in draw order and returns the first draw of this image, or nullptr when the frame has
// none. The pointer leads into Frame itself, so use it before the record is cleared.
const KitCall* DrawOf(int image)
{
    for (int i = 0; i < Frame.count; i++)
        if (Frame.calls[i].op == OpDraw && Frame.calls[i].handle == image) return &Frame.calls[i];
    return nullptr;
}

TEST_F(HeroTest, StonesFirstThenHerAtTheCameraOfTheFrameMirroredWhenFacingLeft)
{
    // Fractions are cut off, not rounded: 300.9 counts as 300, 200.5 as 200, and below 120.7 as
    // 120 and 496.9 as 496. The stone's y is then 200 + 3 - 128 - 8 = 67, hers 496 - 128 - 8 =
    // 360.
    SpawnStone(300.9);
    StonePool[0].y = 200.5;
    StonePool[0].bobOffset = 3;
    p.screenX = 120.7;
    p.y = 496.9;
    p.facing = 0;
    p.sprite = HeroSmallTiles[1];
    QuakeOffset = -8;
    DrawHeroine(p);
    ASSERT_EQ(Frame.count, 2);
    const KitCall& stone = Frame.calls[0];
    EXPECT_EQ(stone.handle, StoneImage);
    EXPECT_EQ(stone.x, 300 - ScrollX);
    EXPECT_EQ(stone.y, 200 + 3 - 128 - 8);
    EXPECT_EQ(stone.mirror, 0);
    const KitCall& her = Frame.calls[1];
    EXPECT_EQ(her.handle, HeroSmallTiles[1]);
    EXPECT_EQ(her.x, 120.0);
    EXPECT_EQ(her.y, 496 - 128 - 8);
    EXPECT_EQ(her.scale, 2.0);
    EXPECT_EQ(her.mirror, 1);
    EXPECT_EQ(her.transparent, 1);
}

TEST_F(HeroTest, BlinkingShowsFourFramesInTenAndOldStonesBlinkFromAge481)
{
    p.invincible = 1;
    for (int clock = 0; clock < 20; clock++) {
        p.invincibleClock = clock;
        // Without this, DrawOf could still find her from an earlier clock value.
        ClearFrameRecord();
        DrawHeroine(p);
        EXPECT_EQ(DrawOf(p.sprite) != nullptr, clock % 10 >= 6) << clock;
    }
    SpawnStone(300);
    const int32_t ages[] = {480, 481, 484, 485, 489, 490, 495};
    const bool shown[] = {true, false, false, true, true, false, true};
    for (int i = 0; i < 7; i++) {
        StonePool[0].age = ages[i];
        ClearFrameRecord();
        DrawStones();
        EXPECT_EQ(DrawOf(StoneImage) != nullptr, shown[i]) << ages[i];
    }
    // invincibleClock is still 19, at which she shows, so only active can hide her here.
    p.active = 0;
    ClearFrameRecord();
    DrawHeroine(p);
    EXPECT_EQ(Frame.count, 1); // the stone, not her
}

TEST_F(HeroTest, HerPictureFollowsTheTileTable)
{
    Steps(KeyRight, 8);
    EXPECT_EQ(p.sprite, HeroSmallTiles[1]); // walkClock 8: (8 mod 16) / 8
    Steps(KeyRight, 8);
    EXPECT_EQ(p.sprite, HeroSmallTiles[0]);
    Step(KeyRight | KeyJump);
    EXPECT_EQ(p.sprite, HeroSmallTiles[0]); // rising
    Steps(KeyRight | KeyJump, 30);
    EXPECT_EQ(p.sprite, HeroSmallTiles[1]); // falling
    p.form = 2;
    // Takes her out of the jump and restarts walkClock, so the seven steps below bring it to 7.
    ResetPlayerForStage(p);
    Steps(KeyRight, 7);
    EXPECT_EQ(p.sprite, HeroBigTiles[7]); // walkClock 7: 6 + 7 / 7
    Steps(KeyRight, 35);
    EXPECT_EQ(p.sprite, HeroBigTiles[6]); // walkClock 42 starts the cycle again
    Step(KeyJump);
    EXPECT_EQ(p.sprite, HeroBigTiles[2]);
    Steps(KeyJump, 30);
    EXPECT_EQ(p.sprite, HeroBigTiles[3]);
}

} // namespace
