// What every boss shares: the fall at the start of the fight, the gauge,
// stone hits with their 30-frame cooldown, contact, and the explosion that
// ends the fight and opens the next world.
#include "boss_fixture.h"
#include "tests/support/scene_name.h"

#include <map>
#include <vector>

namespace {

// Runs bosses through a whole fight in the test stage, from the drop out of their map cell to the
// card of the next world. A test places a boss and stones in the global pools, moves time on with
// Tick, then reads the boss's record, the player p and the sounds of the latest frame.
// EveryBossTest repeats its tests for each row of Bosses, while BossFightTest picks its bosses
// itself. Tests that loop over cases call SetUp by hand for each one, because the framework calls
// it only once per test and the pools and flags are shared.
struct BossCase {
    const char* what;
    int32_t kind;
    int32_t damage;
    int32_t hurtTile;
    int hitsToDefeat;
};

// hitsToDefeat is 50 hit points divided by the damage, rounded up: 50 / 4 gives 13 hits, 50 / 2
// gives 25.
const BossCase Bosses[] = {
    {"jump", JumpBoss, 4, 100, 13},
    {"float", FloatBoss, 4, 108, 13},
    {"summon", SummonBoss, 2, 118, 25},
};

// Joins the boss room fixture with a table row, so each TEST_P below runs once per boss, on a
// freshly set up room.
class EveryBossTest : public BossTest, public testing::WithParamInterface<BossCase> {};

TEST_P(EveryBossTest, ItsGaugeFillsOverTheFirst50FramesTickingEachFrame)
{
    const BossCase c = GetParam();
    // The boss is set as a map cell, not with PlaceBoss, so that the game makes the record itself
    // and the gauge starts empty; PlaceBoss would start it at 50.
    SetCell(14, c.kind == FloatBoss ? 7 : 8, c.kind);
    int ticks = 0;
    // Ten frames more than the gauge needs, to show that it stops at 50 and the ticking stops with
    // it.
    for (int frame = 1; frame <= 60; frame++) {
        Tick();
        ticks += SoundsPlayed(BossHpSound);
        EXPECT_EQ(EnemyPool[0].hpShown, std::min(frame, 50));
    }
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(EnemyPool[0].hp, 50);
}

TEST_P(EveryBossTest, AStoneHitsOnceAndTheBossIsImmuneAndHurtFor30Frames)
{
    const BossCase c = GetParam();
    EnemyRecord& e = PlaceBoss(c.kind);
    // Two stones in one frame, and then one lying over it all the time.
    StoneOver(e, 0);
    StoneOver(e, 1);
    Tick();
    // Two stones but one hit: a damage of 4 leaves 46, not 42.
    EXPECT_EQ(e.hp, 50 - c.damage);
    EXPECT_EQ(SoundsPlayed(BossDamageSound), 1);
    EXPECT_EQ(e.image, ChipTiles[c.hurtTile]);
    for (int frame = 2; frame <= 30; frame++) {
        // Placed again each frame, so a stone lies over the boss through the whole cooldown and
        // only the cooldown can keep the hit points up.
        StoneOver(e, 0);
        Tick();
        EXPECT_EQ(e.hp, 50 - c.damage) << frame;
        EXPECT_EQ(e.image, ChipTiles[c.hurtTile]) << frame;
        // The gauge drains one segment a frame, from the frame after the hit.
        EXPECT_EQ(e.hpShown, std::max(50 - c.damage, 51 - frame)) << frame;
    }
    // The cooldown has run out by the end of frame 30, so the stone of frame 31 hits again.
    EXPECT_EQ(e.hitCooldown, 0);
    StoneOver(e, 0);
    Tick();
    EXPECT_EQ(e.hp, 50 - 2 * c.damage);
    EXPECT_EQ(SoundsPlayed(BossDamageSound), 1);
    // The gauge does not move in the frame of the hit itself; the frames that follow, one for each
    // point of damage, bring it down.
    EXPECT_EQ(e.hpShown, 50 - c.damage);
    StonePool[0].active = 0;
    Ticks(c.damage);
    EXPECT_EQ(e.hpShown, 50 - 2 * c.damage);
}

TEST_P(EveryBossTest, ItFallsByItsHitAndExplodesInTheSameFrame)
{
    const BossCase c = GetParam();
    EnemyRecord& e = PlaceBoss(c.kind);
    // A Jumper in the corner, out of the stones' way.
    Place(1, Jumper, 40, 464);
    int hits = 0;
    while (e.active == 1 && hits < 40) {
        StoneOver(e, 0);
        Tick();
        hits += SoundsPlayed(BossDamageSound);
        if (e.active == 1) {
            EXPECT_EQ(EnemyPool[1].active, 1);
            // The hit frame and 29 frames without a stone make up the 30 of the cooldown, so the
            // next pass can hit again.
            StonePool[0].active = 0;
            Ticks(29);
        }
    }
    EXPECT_EQ(hits, c.hitsToDefeat);
    EXPECT_EQ(e.active, 2);
    // Thirteen hits of 4 would take 52 from 50; the hit points stop at 0.
    EXPECT_EQ(e.hp, 0);
    // The gauge is emptied at once here instead of draining from the frame after the hit.
    EXPECT_EQ(e.hpShown, 0);
    // A clock of 1 shows that the explosion took its first step in the frame of the last hit.
    EXPECT_EQ(e.timer, 1);
    EXPECT_EQ(p.stageClear, 1);
    EXPECT_EQ(Stops(StageMusic), 1);
    EXPECT_EQ(SoundsPlayed(BossBlastSound), 1);
    EXPECT_EQ(EnemyPool[1].active, 0) << "its minions go with it";
}

TEST_P(EveryBossTest, NoStoneCountsWhilePIPSAIsLosingALife)
{
    const BossCase c = GetParam();
    EnemyRecord& e = PlaceBoss(c.kind);
    p.missState = LosingLife;
    StoneOver(e);
    Tick();
    EXPECT_EQ(e.hp, 50);
    // The stone is ignored altogether: it does not start a cooldown either, which would shield the
    // boss later.
    EXPECT_EQ(e.hitCooldown, 0);
}

TEST_P(EveryBossTest, ItStandsFrozenWhilePIPSAIsHurtButExplodesOn)
{
    const BossCase c = GetParam();
    EnemyRecord& e = PlaceBoss(c.kind);
    e.timer = 40;
    p.hurt = 1;
    StoneOver(e);
    Tick();
    EXPECT_EQ(e.timer, 40);
    EXPECT_EQ(e.hp, 50);
    // hurt is still 1 from above, so the 20 steps of the clock show that the explosion does not
    // wait for PIPSA.
    e.active = 2;
    e.timer = 0;
    Ticks(20);
    EXPECT_EQ(e.timer, 20);
    EXPECT_EQ(p.stageClear, 1);
}

// The what column becomes the end of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bosses, EveryBossTest, testing::ValuesIn(Bosses),
                         [](const testing::TestParamInfo<BossCase>& i) { return std::string(i.param.what); });

// A suite of its own for tests that run once and choose their bosses themselves.
class BossFightTest : public BossTest {};

struct FallCase {
    int32_t cell;
    int row;
};

TEST_F(BossFightTest, TheWalkingBossesDropFromTheirCellToY416WithOneQuake)
{
    for (FallCase c : {FallCase{JumpBoss, 8}, FallCase{SummonBoss, 8}, FallCase{JumpBoss, 7}}) {
        SCOPED_TRACE(c.row);
        // Clears away the boss of the case before, which would otherwise still stand in record 0.
        SetUp();
        SetCell(14, c.row, c.cell);
        int quakes = 0;
        int frames = 0;
        const EnemyRecord& e = EnemyPool[0];
        // The record is empty until the first Tick makes the boss, so airborne can only be asked
        // after it.
        do {
            // Cleared before each frame, so that the sum counts the frames that raise the flag and
            // not how long it stays up.
            QuakeFlag = 0;
            Tick();
            quakes += QuakeFlag;
            frames++;
        } while (e.airborne == 1 && frames < 100);
        EXPECT_EQ(e.y, 416);
        EXPECT_EQ(e.vy, 0);
        EXPECT_EQ(quakes, 1);
        QuakeFlag = 0;
        Ticks(100);
        EXPECT_EQ(e.y, 416);
        EXPECT_EQ(QuakeFlag, 0);
    }
}

TEST_F(BossFightTest, AFloorWithAHoleUnderOnlyOneCornerStillHoldsTheBoss)
{
    EnemyRecord& e = PlaceBoss(SummonBoss, 464);
    // At x 464 the 128-pixel boss spans 400 to 528. With 32-pixel cells its right corner stands on
    // column 16, the one left solid until the second half of the test.
    for (int c = 0; c <= 15; c++) SetCell(c, 15, CellEmpty);
    Tick();
    EXPECT_EQ(e.airborne, 0);
    SetCell(16, 15, CellEmpty);
    Tick();
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.gravity, 0.4);
    EXPECT_EQ(e.image, ChipTiles[113]);
}

TEST_F(BossFightTest, AHitWhileTheGaugeFillsStopsItAtTheNewHitPoints)
{
    EnemyRecord& e = PlaceBoss(SummonBoss);
    e.hpShown = 10;
    StoneOver(e);
    Tick();
    EXPECT_EQ(e.hp, 48);
    StonePool[0].active = 0;
    int ticks = 0;
    for (int i = 0; i < 60; i++) {
        Tick();
        ticks += SoundsPlayed(BossHpSound);
    }
    EXPECT_EQ(e.hpShown, 48);
    // The gauge still rises from 10 to 11 in the frame of the hit, which leaves 37 ticks up to 48.
    EXPECT_EQ(ticks, 48 - 11);
}

// dx and dy lead from the boss's centre to the stone's. Touching edges do not count: at dy -144
// the stone's box ends at -144 + 80 = -64, exactly the boss's top, and misses.
struct StoneBoxCase {
    const char* what;
    double dx, dy;
    int32_t age, state;
    bool hits;
};

// Against a boss's 128-pixel square; the stone's box is 64 wide and reaches
// from 32 above its centre to 80 below.
const StoneBoxCase StoneBoxes[] = {
    {"overhead", 0, -96, 91, 0, true},
    {"box ends at the boss's top", 0, -144, 91, 0, false},
    {"just inside the top", 0, -143.9, 91, 0, true},
    {"96 to the right", 96, 0, 91, 0, false},
    {"just inside right", 95.9, 0, 91, 0, true},
    {"96 to the left", -96, 0, 91, 0, false},
    {"96 below", 0, 96, 91, 0, false},
    {"just inside below", 0, 95.9, 91, 0, true},
    {"still waiting", 0, -96, 90, 0, false},
    {"just landed", 0, 32, 200, 1, true},
    {"settled", 0, 32, 200, 2, false},
};

TEST_F(BossFightTest, TheStonesBoxAgainstTheBoss)
{
    for (const StoneBoxCase& c : StoneBoxes) {
        SCOPED_TRACE(c.what);
        SetUp();
        EnemyRecord& e = PlaceBoss(SummonBoss);
        PlaceStone(0, e.x + c.dx, e.y + c.dy, c.age, c.state);
        Tick();
        EXPECT_EQ(e.hp, c.hits ? 48 : 50);
    }
}

// dx and dy lead from the boss's centre to PIPSA's. The reaches add up, and an exact touch does
// not hurt: 48 + 16 = 64 for form 1, 48 + 32 = 80 up and down for form 2.
struct ContactCase {
    const char* what;
    int32_t kind;
    double dx, dy;
    int32_t form, missState;
    bool hurts;
};

// The boss's body reaches 48 from its centre; PIPSA's 16 across and 16 per
// form up and down.
const ContactCase Contacts[] = {
    {"jump, touching", JumpBoss, 63.9, 0, 1, 0, true},
    {"jump, 64 to the right", JumpBoss, 64, 0, 1, 0, false},
    {"jump, 64 to the left", JumpBoss, -64, 0, 1, 0, false},
    {"jump, just under its top, small", JumpBoss, 0, -63.9, 1, 0, true},
    {"jump, 64 above, small", JumpBoss, 0, -64, 1, 0, false},
    {"jump, 64 above, big", JumpBoss, 0, -64, 2, 0, true},
    {"jump, 80 above, big", JumpBoss, 0, -80, 2, 0, false},
    {"jump, while losing a life", JumpBoss, 0, 0, 1, 1, false},
    {"summon, touching", SummonBoss, -63.9, 0, 1, 0, true},
    {"float never hurts", FloatBoss, 0, 0, 1, 0, false},
};

TEST_F(BossFightTest, TouchingTheJumpAndSummonBossHurtsPIPSA)
{
    for (const ContactCase& c : Contacts) {
        SCOPED_TRACE(c.what);
        SetUp();
        EnemyRecord& e = PlaceBoss(c.kind);
        p.x = e.x + c.dx;
        p.y = e.y + c.dy;
        p.form = c.form;
        p.missState = c.missState;
        Tick();
        EXPECT_EQ(p.hurt, c.hurts ? 1 : 0);
        // A hit in form 1 is heard as a miss, in a bigger form as a power-down.
        EXPECT_EQ(SoundsPlayed(c.form == 1 ? MissSound : PowerDownSound), c.hurts ? 1 : 0);
    }
}

TEST_F(BossFightTest, AnExplodingBossNoLongerHurts)
{
    EnemyRecord& e = PlaceBoss(JumpBoss);
    // PIPSA stands right on its centre, where a living JumpBoss would hurt.
    e.active = 2;
    p.x = e.x;
    p.y = e.y;
    Tick();
    EXPECT_EQ(p.hurt, 0);
}

TEST_F(BossFightTest, TheExplosionShowsItsTilesAndTheJingleFollows)
{
    EnemyRecord& e = PlaceBoss(JumpBoss);
    e.active = 2;
    e.timer = 0;
    // Four tiles of eight frames over and over, then the last one from 120.
    const std::map<int, int> tiles = {{1, 0},  {7, 0},  {8, 1},   {16, 2},  {24, 3},  {31, 3},
                                      {32, 0}, {40, 1}, {119, 2}, {120, 4}, {121, 4}, {300, 4}};
    std::vector<int> blasts;
    std::vector<int> jingles;
    for (int t = 1; t <= 300; t++) {
        Tick();
        if (SoundsPlayed(BossBlastSound)) blasts.push_back(t);
        if (SoundsPlayed(BossClearJingle)) jingles.push_back(t);
        // Only the frames at the edges of a tile are looked up. Up to 119 the tile is t / 8 in
        // whole numbers, modulo 4: frame 40 gives 5, so tile 1.
        if (tiles.count(t)) {
            EXPECT_EQ(e.image, BossBlastTiles[tiles.at(t)]) << t;
        }
    }
    EXPECT_EQ(blasts, (std::vector<int>{1, 20, 40}));
    EXPECT_EQ(jingles, std::vector<int>{240});
    EXPECT_EQ(e.active, 2) << "never freed by the fight";
}

struct WorldCase {
    int32_t world;
    int32_t kind;
};

TEST_F(BossFightTest, SevenHundredTwentyFramesAfterTheDefeatTheNextWorldsCardComes)
{
    // After the third boss the next world is the closing room, world 3.
    for (WorldCase c : {WorldCase{0, JumpBoss}, WorldCase{1, FloatBoss}, WorldCase{2, SummonBoss}}) {
        SCOPED_TRACE(c.world);
        SetUp();
        p.world = c.world;
        p.stage = 3;
        // Unlike the 146 expected at the end, so the reset shows.
        p.startX = 400;
        EnemyRecord& e = PlaceBoss(c.kind);
        // Two hit points are within the damage of every boss, so one stone ends the fight.
        e.hp = 2;
        StoneOver(e);
        Tick();
        ASSERT_EQ(e.active, 2);
        StonePool[0].active = 0;
        // The defeat frame counted as 1, so 718 more bring the clock to 719, the last frame before
        // the change.
        Ticks(718);
        EXPECT_EQ(CurrentScene(), Play);
        EXPECT_EQ(p.world, c.world);
        Tick();
        EXPECT_EQ(e.timer, 720);
        EXPECT_EQ(CurrentScene(), WorldIntro);
        EXPECT_EQ(p.world, c.world + 1);
        EXPECT_EQ(p.stage, 0);
        EXPECT_EQ(p.startX, 146.0);
        EXPECT_EQ(IntroClock, 0);
    }
}

} // namespace
