// Walking, skidding, jumping and the map's walls, floors and ceilings.
#include "hero_fixture.h"
#include "tests/support/case_name.h"

#include <algorithm>

namespace {

struct Press {
    uint32_t keys;
    int frames;
};

struct WalkCase {
    const char* name;
    Press presses[3];
    double x, vx;
    int32_t walking, facing;
};

// Expected figures worked out by hand: each frame moves her by the speed of
// the frame before, and the speed grows by 0.2 up to 2.2, or 3.2 running.
const WalkCase WalkCases[] = {
    {"first frame of a press does not move", {{KeyRight, 1}}, 146.0, 0.2, 1, 1},
    {"second frame moves by the first speed", {{KeyRight, 2}}, 146.2, 0.4, 1, 1},
    {"walking speed caps at 2.2", {{KeyRight, 20}}, 146 + 13.2 + 8 * 2.2, 2.2, 1, 1},
    {"running speed caps at 3.2", {{KeyRight | KeyRun, 20}}, 146 + 27.2 + 3 * 3.2, 3.2, 1, 1},
    {"letting go of run drops at once to 2.2",
     {{KeyRight | KeyRun, 20}, {KeyRight, 1}},
     146 + 27.2 + 4 * 3.2,
     2.2,
     1,
     1},
    {"reversing skids by 0.2 and turns her at once", {{KeyRight, 20}, {KeyLeft, 1}}, 146 + 30.8 + 2.2, 2.0, 1, 0},
    {"friction stops her and ends the walk", {{KeyRight, 20}, {0, 12}}, 146 + 30.8 + 13.2, 0.0, 0, 1},
    {"right wins over left", {{KeyRight | KeyLeft, 2}}, 146.2, 0.4, 1, 1},
    {"walking left from a standstill", {{KeyLeft, 3}}, 146 - 0.6, -0.6, 1, 0},
    // The same walks leftward, mirrored.
    {"first frame of a left press does not move", {{KeyLeft, 1}}, 146.0, -0.2, 1, 0},
    {"second frame left moves by the first speed", {{KeyLeft, 2}}, 145.8, -0.4, 1, 0},
    {"walking speed leftward caps at 2.2", {{KeyLeft, 20}}, 146 - 13.2 - 8 * 2.2, -2.2, 1, 0},
    {"running speed leftward caps at 3.2", {{KeyLeft | KeyRun, 20}}, 146 - 27.2 - 3 * 3.2, -3.2, 1, 0},
    {"letting go of run leftward drops at once to 2.2",
     {{KeyLeft | KeyRun, 20}, {KeyLeft, 1}},
     146 - 27.2 - 4 * 3.2,
     -2.2,
     1,
     0},
    {"reversing from the left skids by 0.2 and turns her at once",
     {{KeyLeft, 20}, {KeyRight, 1}},
     146 - 30.8 - 2.2,
     -2.0,
     1,
     1},
    {"friction stops her leftward and ends the walk", {{KeyLeft, 20}, {0, 12}}, 146 - 30.8 - 13.2, 0.0, 0, 0},
};

void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.name << " (x " << c.x << ", vx " << c.vx << ", walking " << c.walking << ", facing " << c.facing << ")";
}

class WalkTest : public HeroTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, SpeedAndPosition)
{
    const WalkCase& c = GetParam();
    for (const Press& press : c.presses) Steps(press.keys, press.frames);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.vx, c.vx, 1e-9);
    EXPECT_EQ(p.walking, c.walking);
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(p.airState, OnGround);
    EXPECT_EQ(p.y, 496.0);
}

INSTANTIATE_TEST_SUITE_P(Heroine, WalkTest, testing::ValuesIn(WalkCases), CaseName());

struct JumpCase {
    int held;       // frames the jump button is held, the press included
    int peak;       // pixels above the start height
    int backFrames; // frames from the press until she is back at the start height
    int landFrames; // frames from the press to the landing, which needs her feet a pixel into the ground
};

// The jump table of the stage designers' notes.
const JumpCase JumpCases[] = {{1, 12, 13, 14},   {3, 32, 20, 20},   {5, 50, 25, 26},   {8, 74, 32, 32},
                              {12, 100, 39, 39}, {16, 120, 45, 45}, {20, 134, 50, 51}, {40, 141, 56, 56}};

class JumpTest : public HeroTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, HeightAirTimeAndOneStonePerLanding)
{
    const JumpCase& c = GetParam();
    double top = p.y;
    int frames = 0, back = 0;
    do {
        Step(frames < c.held ? KeyJump : 0);
        frames++;
        top = std::min(top, p.y);
        if (back == 0 && frames > 1 && p.y >= 496) back = frames;
        if (p.airState != OnGround) {
            EXPECT_EQ(ActiveStones(), 0);
        }
    } while (p.airState != OnGround && frames < 200);
    EXPECT_EQ(496.0 - top, c.peak);
    EXPECT_EQ(back, c.backFrames);
    EXPECT_EQ(frames, c.landFrames);
    EXPECT_EQ(p.y, 496.0);
    EXPECT_EQ(QuakeFlag, 1);
    ASSERT_EQ(ActiveStones(), 1);
    EXPECT_EQ(StonePool[0].x, 146.0);
}

INSTANTIATE_TEST_SUITE_P(Heroine, JumpTest, testing::ValuesIn(JumpCases),
                         [](const testing::TestParamInfo<JumpCase>& info) {
                             return "Held" + std::to_string(info.param.held);
                         });

TEST_F(HeroTest, HoldingJumpThroughTheLandingDoesNotJumpAgainAndAPressInTheAirDoesNothing)
{
    Steps(KeyJump, 56);
    EXPECT_EQ(p.airState, OnGround);
    Steps(KeyJump, 20);
    EXPECT_EQ(p.airState, OnGround);
    EXPECT_EQ(p.y, 496.0);
    Step(0);
    Step(KeyJump);
    EXPECT_EQ(p.airState, JumpHeld);
    EXPECT_EQ(p.y, 485.0);
    Steps(0, 3);
    const double vy = p.vy;
    Step(KeyJump);
    EXPECT_EQ(p.airState, JumpReleased);
    EXPECT_NEAR(p.vy, vy - 0.4, 1e-9);
}

} // namespace
