// The dark stages: the light switch, the lamps, and the overlay fading out
// and back in as the lights go on and off.
#include "object_fixture.h"

namespace {

class DarkTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        p.world = 1;
        p.stage = 2;
        DarkFlag = 1;
        DarkOpacity = 255;
    }
};

TEST_F(DarkTest, SwitchLightsTheStageAndTheDarkComesBack)
{
    SetCell(20, 15, CellLightSwitch);
    Update();
    EXPECT_EQ(ObjectPool[0].image, ChipTiles[70]);
    PlaceStone(32 * 20 + 16, 32 * 14, 1);
    PlaceStone(32 * 20 + 16, 32 * 13, 0); // a second stone on the same frame
    Update();
    EXPECT_EQ(DarkFlag, 0);
    EXPECT_EQ(SoundsPlayed(SwitchSound), 1) << "no later stone repeats it";
    EXPECT_EQ(DarkOpacity, 245) << "the cycle runs after the records";
    EXPECT_EQ(ObjectPool[0].image, ChipTiles[70]) << "the picture follows a frame late";
    for (StoneRecord& s : StonePool) s.active = 0;
    std::vector<int> opacity{245};
    for (int i = 0; i < 25; i++) {
        Update();
        opacity.push_back(DarkOpacity);
    }
    EXPECT_EQ(opacity.back(), -5) << "the drawing clamps it";
    EXPECT_EQ(opacity[24], 5);
    EXPECT_EQ(ObjectPool[0].image, ChipTiles[71]);
    // Lit for 481 frames in all, then dark again, fading in.
    int lit = 26;
    while (DarkFlag == 0 && lit < 1000) {
        Update();
        lit++;
    }
    EXPECT_EQ(lit, 481);
    EXPECT_EQ(LightTimer, 0);
    Update();
    EXPECT_EQ(DarkOpacity, 5);
    for (int i = 0; i < 30; i++) Update();
    EXPECT_EQ(DarkOpacity, 255);
}

TEST_F(DarkTest, SettledStonePressesNothing)
{
    SetCell(20, 15, CellLightSwitch);
    SetCell(24, 15, CellLamp);
    Update();
    PlaceStone(32 * 20 + 16, 32 * 15, 2);
    PlaceStone(32 * 24 + 16, 32 * 15, 2);
    Update();
    EXPECT_EQ(DarkFlag, 1);
    EXPECT_EQ(ObjectPool[1].kind, LampOff);
}

// The boss room's four lamps: the lights come on in the frame the last one
// is lit, and when they go out every lamp must be lit again.
TEST_F(DarkTest, LastLampLitBringsTheLightsAndTheyGoOutTogether)
{
    p.stage = 3;
    const int columns[4] = {2, 6, 11, 15};
    for (int c : columns) SetCell(c, 14, CellLamp);
    Update();
    for (int i = 0; i < 3; i++) {
        StoneRecord& s = PlaceStone(32 * columns[i] + 16, 32 * 13);
        Update();
        s.active = 0;
        EXPECT_EQ(ObjectPool[i].kind, LampOn);
        EXPECT_EQ(ObjectPool[i].image, ChipTiles[71]) << "lit lamps are handled as lit at once";
        EXPECT_EQ(DarkFlag, 1);
    }
    StoneRecord& s = PlaceStone(32 * columns[3] + 16, 32 * 13);
    Update();
    s.active = 0;
    EXPECT_EQ(DarkFlag, 0);
    EXPECT_EQ(SoundsPlayed(SwitchSound), 1);
    EXPECT_EQ(SoundsPlayed(Switch2Sound), 1);
    for (int i = 0; i < 481; i++) Update();
    EXPECT_EQ(DarkFlag, 1);
    EXPECT_EQ(Live(LampOff).size(), 4u);
    EXPECT_EQ(Cell(2, 14), 78);
}

TEST_F(DarkTest, ClearedStageStaysLitAndOtherStagesHaveNoCycle)
{
    DarkFlag = 0;
    p.stageClear = 1;
    for (int i = 0; i < 600; i++) Update();
    EXPECT_EQ(DarkFlag, 0);
    EXPECT_EQ(DarkOpacity, -5);
    p.world = 0;
    DarkFlag = 1;
    DarkOpacity = 0;
    LightTimer = 3;
    Update();
    EXPECT_EQ(DarkOpacity, 0);
    EXPECT_EQ(LightTimer, 3);
}

} // namespace
