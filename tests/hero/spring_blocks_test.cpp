// Spring blocks: a toggle block that has just popped up and overlaps her
// throws her one cell up with speed 14, and her landing drops no stone.
#include "hero_fixture.h"

#include "objects/object_pool.h"
#include "tests/support/case_name.h"

namespace {

struct SpringCase {
    const char* name;
    int32_t timer;
    int32_t hurt; // a hit on the small heroine this frame starts a miss
    int blockX;   // the block stands in row 15, beside her feet
    bool throws;
};

void PrintTo(const SpringCase& c, std::ostream* out)
{
    *out << c.name << " (block timer " << c.timer << ", hurt " << c.hurt << ", block at x " << c.blockX << ", "
         << (c.throws ? "throws her" : "leaves her") << ")";
}

const SpringCase SpringCases[] = {
    {"popping block at her", 2, 0, 146, true},
    {"last popping update", 4, 0, 146, true},
    {"resting block", 5, 0, 146, false},
    {"a miss began this frame", 2, 1, 146, false},
    {"edge to edge beside her", 2, 0, 146 + 32, false},
    {"one pixel into her box", 2, 0, 146 + 31, true},
};

class SpringTest : public HeroTest, public testing::WithParamInterface<SpringCase> {};

TEST_P(SpringTest, PoppingBlockThrowsHer)
{
    const SpringCase& c = GetParam();
    for (ObjectRecord& o : ObjectPool) o.active = 0;
    ObjectRecord& b = ObjectPool[3];
    b.active = 1;
    b.kind = ToggleSolid;
    b.timer = c.timer;
    b.x = c.blockX;
    b.y = 32 * 15 + 16;
    p.hurt = c.hurt;
    Step(0);
    if (c.throws) {
        EXPECT_EQ(p.airState, Dropping) << c.name;
        EXPECT_EQ(p.vy, 14.0 - 0.4);
        EXPECT_EQ(p.y, 496 - 32 - 14);
        EXPECT_EQ(SoundsPlayed(HeroJumpSound), 1);
        // The block rests by now; she comes down: a fall, so no quake and
        // no stone.
        b.timer = 5;
        for (int i = 0; i < 120 && p.airState != OnGround; i++) Step(0);
        EXPECT_EQ(p.airState, OnGround);
        EXPECT_EQ(QuakeFlag, 0);
        EXPECT_EQ(ActiveStones(), 0);
    } else {
        EXPECT_EQ(p.y, 496) << c.name;
        EXPECT_EQ(SoundsPlayed(HeroJumpSound), 0);
    }
    b.active = 0;
}

INSTANTIATE_TEST_SUITE_P(Heroine, SpringTest, testing::ValuesIn(SpringCases), CaseName());

} // namespace
