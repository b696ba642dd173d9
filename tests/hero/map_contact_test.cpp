// Walls, ledges, ceilings, belts, the screen's edges and the pit.
#include "hero_fixture.h"
#include "tests/support/case_name.h"

#include <algorithm>

namespace {

TEST_F(HeroTest, JumpUnderACeilingIsPushedBackThenLandsWithAQuakeAndAStone)
{
    // Row 14 spans y 448..480, so the first 11 pixels of the jump would put her head inside the
    // cell; she is set back to 496 with no speed left.
    SetCell(4, 14, CellHardBlock); // right above her head: her box is 130..162, 480..512
    Step(KeyJump);
    EXPECT_EQ(p.y, 496.0);
    EXPECT_EQ(p.vy, 0.0);
    EXPECT_EQ(p.airState, JumpReleased);
    int frames = 1;
    // The press itself was frame 1. The button stays down, which starts no new jump, and the stone
    // may appear only on the landing frame.
    while (p.airState != OnGround && frames < 20) {
        Step(KeyJump);
        frames++;
        EXPECT_EQ(ActiveStones(), p.airState == OnGround ? 1 : 0);
    }
    // Speeds 0, -0.4 and -0.8 move her no pixel; -1.2 takes her one pixel
    // into the ground on the 5th frame, and she snaps back onto it.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(p.y, 496.0);
    EXPECT_EQ(QuakeFlag, 1);
    EXPECT_EQ(ActiveStones(), 1);
}

// As the test checks them, low may be reached but high may not, and end allows a pixel either way.
// Her centre stops 16 pixels from the cell: column 6 starts at 192, which gives 176; column 3 ends
// at 128, which gives 144.
struct WallCase {
    const char* name;
    int form;
    int column, row; // the wall cell
    double startX;
    uint32_t keys;
    double low, high; // where she may be after each frame
    double end;       // where she ends, pressed against it
};

void PrintTo(const WallCase& c, std::ostream* out)
{
    *out << c.name << " (form " << c.form << ", wall at column " << c.column << " row " << c.row << ", from x "
         << c.startX << ", keys 0x" << std::hex << c.keys << std::dec << ", between " << c.low << " and " << c.high
         << ", ends at " << c.end << ")";
}

// Small she spans rows 15 only; big, rows 14 and 15, so a cell at head
// height stops her too.
const WallCase WallCases[] = {
    {"right wall, small", 1, 6, 15, 146, KeyRight | KeyRun, 146, 177, 176},
    {"left wall, small", 1, 3, 15, 200, KeyLeft | KeyRun, 144, 201, 144},
    {"right wall at a big heroine's head", 2, 6, 14, 146, KeyRight, 146, 177, 176},
    {"left wall at a big heroine's head", 2, 3, 14, 200, KeyLeft, 144, 201, 144},
};

class WallTest : public HeroTest, public testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, StopsHerAtTheCellEdge)
{
    const WallCase& c = GetParam();
    p.form = c.form;
    p.startX = c.startX;
    // Must follow form and startX, since the reset places her from both.
    ResetPlayerForStage(p);
    SetCell(c.column, c.row, CellHardBlock);
    double lowest = p.x, highest = p.x;
    bool stopped = false;
    for (int i = 0; i < 120; i++) {
        Step(c.keys);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        // Remembered from whichever frame it happens on, because the held key can give her speed
        // again after the wall has taken it. The first step already sets her walking, so standing
        // at the start does not count.
        stopped = stopped || (p.vx == 0 && p.walking == 0);
    }
    EXPECT_TRUE(stopped);
    EXPECT_GE(lowest, c.low);
    EXPECT_LT(highest, c.high);
    EXPECT_NEAR(p.x, c.end, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Heroine, WallTest, testing::ValuesIn(WallCases), CaseName());

TEST_F(HeroTest, WalkingOffALedgeFallsWithoutAQuakeOrAStone)
{
    for (int c = 3; c <= 6; c++) SetCell(c, 12, CellFirstGround);
    // Feet on the top of row 12: 384 less the 16 from her centre to her feet.
    p.y = 12 * 32 - 16;
    int walked = 0;
    while (p.airState == OnGround && walked++ < 100) Step(KeyRight);
    EXPECT_EQ(p.airState, Dropping);
    // Her left edge has just left the ledge's last cell.
    EXPECT_GE((int)p.x - 16, 7 * 32);
    // The margin of 3 covers one frame of walking, at most 2.2 pixels, past the edge at 224.
    EXPECT_LT((int)p.x - 16, 7 * 32 + 3);
    EXPECT_EQ(p.y, 368.0);
    Steps(KeyRight | KeyJump, 1); // jump in the air does nothing
    EXPECT_EQ(p.airState, Dropping);
    int frames = 0;
    while (p.airState != OnGround && frames++ < 120) Step(0);
    EXPECT_EQ(p.y, 496.0);
    EXPECT_EQ(QuakeFlag, 0);
    // She came down in Dropping, not in one of the jump states, and such a landing leaves neither
    // quake nor stone.
    EXPECT_EQ(ActiveStones(), 0);
}

struct BeltCase {
    const char* name;
    int32_t underLeft, underRight;
    double push;
};

void PrintTo(const BeltCase& c, std::ostream* out)
{
    *out << c.name << " (cells under her " << c.underLeft << " and " << c.underRight << ", pushed " << c.push
         << " a frame)";
}

// Two cells of the same kind push once, as 73 with 73 gives 1.0, while different kinds add up: 73
// with 74 gives 1.0 + 2.4 = 3.4. One foot on a belt is enough for its full push.
const BeltCase BeltCases[] = {
    {"slow right", 73, 73, 1.0}, {"fast right", 74, 74, 2.4},          {"slow left", 75, 75, -1.0},
    {"fast left", 76, 76, -2.4}, {"slow and fast right", 73, 74, 3.4}, {"fast left under one foot", 1, 76, -2.4},
};

class BeltTest : public HeroTest, public testing::WithParamInterface<BeltCase> {};

TEST_P(BeltTest, CarriesHerWithoutTouchingHerSpeed)
{
    const BeltCase& c = GetParam();
    // Her box is 144..176 and the border between the two columns is at 160, so each foot has its
    // own cell.
    p.x = 160; // feet over columns 4 and 5
    SetCell(4, 16, c.underLeft);
    SetCell(5, 16, c.underRight);
    Step(0);
    EXPECT_NEAR(p.x, 160 + c.push, 1e-9);
    EXPECT_EQ(p.vx, 0.0);
    EXPECT_EQ(p.walking, 0);
    // Not while she is in the air.
    p.x = 160;
    // The push is already gone on the frame of the press, as she leaves the ground in that same
    // step.
    Step(KeyJump);
    EXPECT_EQ(p.x, 160.0);
}

INSTANTIATE_TEST_SUITE_P(Heroine, BeltTest, testing::ValuesIn(BeltCases), CaseName());

TEST_F(HeroTest, ScreenEdgesAndTheTopHoldHer)
{
    Steps(KeyLeft, 200);
    EXPECT_EQ(p.x, ScrollX + 16.0);
    EXPECT_LT(p.vx, 0.0); // the left edge leaves her speed alone

    p.x = MapWidth * 32 - 50;
    // One step at 2.2 would carry her from 50 to 47.8 pixels before the map's end, past the limit
    // of 48. Unlike the left edge, this one also clears her speed.
    p.vx = 2.2;
    Step(KeyRight);
    EXPECT_EQ(p.x, MapWidth * 32 - 48.0);
    EXPECT_EQ(p.vx, 0.0);

    p.y = 70;
    // Positive vy is upward: 70 - 11 would be 59, so the top limit of 64 has to hold her.
    p.vy = 11.0;
    p.airState = JumpHeld;
    Step(KeyJump);
    EXPECT_EQ(p.y, 64.0);
}

struct PitCase {
    const char* name;
    int form;
    int32_t invincible;
    int32_t stageClear;
    bool costsALife;
};

void PrintTo(const PitCase& c, std::ostream* out)
{
    *out << c.name << " (form " << c.form << ", invincible " << c.invincible << ", stageClear " << c.stageClear << ", "
         << (c.costsALife ? "costs a life" : "costs none") << ")";
}

// Neither being big nor blinking saves her from the pit; only a cleared stage does.
const PitCase PitCases[] = {
    {"small", 1, 0, 0, true},
    {"big", 2, 0, 0, true},
    {"blinking", 1, 1, 0, true},
    {"after the goal", 1, 0, 1, false},
};

class PitTest : public HeroTest, public testing::WithParamInterface<PitCase> {};

TEST_P(PitTest, FallingBelowTheScreen)
{
    const PitCase& c = GetParam();
    p.form = c.form;
    ResetPlayerForStage(p);
    p.invincible = c.invincible;
    p.stageClear = c.stageClear;
    for (int col = 0; col < MapWidth; col++) SetCell(col, 16, CellEmpty);
    int frames = 0;
    while (p.hurt == 0 && p.y <= 608 && frames++ < 200) {
        // Leaves only the last frame's calls in the record, so the count of MissSound below is
        // that of the frame she reached the bottom.
        ClearFrameRecord();
        Step(0);
    }
    if (!c.costsALife) {
        EXPECT_EQ(p.hurt, 0);
        EXPECT_GT(p.y, 608.0);
        return;
    }
    EXPECT_EQ(p.y, 608.0);
    EXPECT_EQ(p.vy, 0.0);
    // A big heroine turns small at once here, without the 45 frames of shrinking that a hit
    // brings.
    EXPECT_EQ(p.form, 1);
    EXPECT_EQ(p.airState, Dropping);
    EXPECT_EQ(SoundsPlayed(MissSound), 1);
    // The fall only raises hurt; the next update turns it into LosingLife and clears it, so the
    // life is lost through the same steps as after a hit while small.
    Step(0);
    EXPECT_EQ(p.missState, LosingLife);
    EXPECT_EQ(p.hurt, 0);
}

INSTANTIATE_TEST_SUITE_P(Heroine, PitTest, testing::ValuesIn(PitCases), CaseName());

} // namespace
