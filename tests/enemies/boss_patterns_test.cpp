// Each boss's own way of fighting: the JumpBoss's walks, jumps and summons
// and the toggle blocks that knock it up; the SummonBoss's five summons; the
// FloatBoss's flight, its drops and the dark that shields it.
#include "boss_fixture.h"

#include "stage/stage_steps.h"

#include <vector>

namespace {

// The boss sits behind the records its summons take, so they keep the
// fields they were given until the next frame.
constexpr int BossIndex = 10;

// Checks what sets the bosses apart, mostly by putting the boss's clock one frame before an event,
// running Tick and reading the records, sounds and clock after it. The boss is kept in a late
// record so that its summons land in the front ones, where ExpectPair looks for them. For the
// JumpBoss and SummonBoss the clock also says which pattern runs, as each pattern starts at its
// own multiple of 180. Where a pattern is drawn at random, the test seeds the generator, makes the
// same draw itself and seeds it again, so that the boss repeats that draw.
class BossPatternTest : public BossTest {
protected:
    // Does what PlaceBoss does, but in record BossIndex instead of 0, which leaves the front of
    // the pool free for minions.
    static EnemyRecord& PlaceBossBehind(int32_t kind, double x = 288, double y = 416)
    {
        EnemyRecord& e = Place(BossIndex, kind, x, y);
        e.hp = 50;
        e.hpShown = 50;
        return e;
    }
    // The clock values of the frames in which a sound played.
    std::vector<int32_t> RunAndListen(EnemyRecord& e, int frames, int sound)
    {
        std::vector<int32_t> at;
        for (int i = 0; i < frames; i++) {
            Tick();
            // The clock is read after the frame, so a jump of the clock is already in it: a sound
            // in the frame that goes from 179 to 540 is noted as 540.
            if (SoundsPlayed(sound)) at.push_back(e.timer);
        }
        return at;
    }
};

// The two places of a summoned pair, in the order in which the records are filled, and the clock
// both start with.
struct MinionCase {
    int32_t kind;
    double x0, y0, x1, y1;
    int32_t timer;
};

// Expects the pair in records 0 and 1 and the next one unused, so a third minion right behind them
// would be noticed.
void ExpectPair(const MinionCase& c)
{
    const EnemyRecord* m[2] = {&EnemyPool[0], &EnemyPool[1]};
    const double xs[2] = {c.x0, c.x1};
    const double ys[2] = {c.y0, c.y1};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m[i]->active, 1);
        EXPECT_EQ(m[i]->kind, c.kind);
        EXPECT_EQ(m[i]->x, xs[i]);
        EXPECT_EQ(m[i]->y, ys[i]);
        EXPECT_EQ(m[i]->timer, c.timer);
        EXPECT_EQ(m[i]->dir, 0);
        EXPECT_EQ(m[i]->airborne, 0);
        // A Flyer's vy and gravity are left out of the check; the other kinds must have theirs set
        // afresh, whatever the record held before.
        if (c.kind != Flyer) {
            EXPECT_EQ(m[i]->vy, 0);
            EXPECT_EQ(m[i]->gravity, 0.4);
        }
    }
    EXPECT_EQ(EnemyPool[2].active, 0);
}

// ---- JumpBoss ------------------------------------------------------------

TEST_F(BossPatternTest, TheJumpBossStartsItsChosenPatternAt180)
{
    // Boss at (288, 416) facing left.
    const MinionCase flyers{Flyer, 320, 368, 256, 432, 0};
    // Both stand 32 to either side of the boss and 16 above its centre, the left one first.
    const MinionCase hoppers{Hopper, 256, 400, 320, 400, 0};
    for (int32_t pattern = 0; pattern <= 3; pattern++) {
        SCOPED_TRACE(pattern);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(JumpBoss);
        e.timer = 179;
        e.nextPattern = pattern;
        // Leftovers in the record that the first summon takes; ExpectPair fails for the Hoppers if
        // they survive.
        EnemyPool[0].vy = 7;
        EnemyPool[0].gravity = 9;
        Tick();
        // The clock reaches 180 and leaps to the start of the pattern in the same frame: pattern 0
        // to 360, 1 to 540, 2 to 720 and 3 to 900.
        EXPECT_EQ(e.timer, (pattern + 2) * 180);
        // Both walks take their first step of 2.2 in this very frame, while a summoning boss stays
        // where it is.
        EXPECT_EQ(e.x, pattern <= 1 ? 288 - 2.2 : 288);
        EXPECT_EQ(SoundsPlayed(BossJumpSound), pattern == 1 ? 1 : 0);
        EXPECT_EQ(e.airborne, pattern == 1 ? 1 : 0);
        EXPECT_EQ(SoundsPlayed(SummonSound), pattern >= 2 ? 1 : 0);
        if (pattern == 2) ExpectPair(flyers);
        if (pattern == 3) ExpectPair(hoppers);
        if (pattern <= 1) {
            EXPECT_EQ(InUse(), 1);
        }
    }
}

TEST_F(BossPatternTest, AJumpingWalkJumpsAt540And630AndAWalkNeverJumps)
{
    for (int32_t pattern : {0, 1}) {
        SCOPED_TRACE(pattern);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(JumpBoss, 400);
        e.timer = 179;
        e.nextPattern = pattern;
        // The first of the 180 frames enters the pattern and the other 179 run it to its last
        // clock value, 539 or 719.
        const std::vector<int32_t> jumps = RunAndListen(e, 180, BossJumpSound);
        // The first jump comes with the start of the pattern, the second 90 frames later.
        EXPECT_EQ(jumps, pattern == 1 ? (std::vector<int32_t>{540, 630}) : std::vector<int32_t>{});
        EXPECT_EQ(e.timer, (pattern + 2) * 180 + 179);
        // At 540 or 720 the clock falls back before the frame's pattern
        // rules, and the boss turns to the middle of the room.
        Tick();
        EXPECT_EQ(SoundsPlayed(BossJumpSound), 0);
        EXPECT_EQ(e.timer, 0);
        EXPECT_EQ(e.dir, 1);
        EXPECT_EQ(e.y, 416);
        // 131 steps of 2.2, in the air too, take it past the limit at 112.
        EXPECT_NEAR(e.x, 400 - 131 * 2.2, 1e-6);
    }
}

TEST_F(BossPatternTest, TheJumpBossStopsAtItsWalkingLimits)
{
    // A start, a direction and the place where the boss comes to rest.
    struct LimitCase {
        double x;
        int32_t dir;
        double stop;
    };
    // The limit is asked before the step, not after: from 113 one more step is taken and ends at
    // 110.8, while at 112 none is. The right side does the same at 468.
    for (LimitCase c :
         {LimitCase{113, 0, 110.8}, LimitCase{112, 0, 112}, LimitCase{467, 1, 469.2}, LimitCase{468, 1, 468}}) {
        SCOPED_TRACE(c.x);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(JumpBoss, c.x);
        e.dir = c.dir;
        // In the middle of the plain walk, which runs from 360 to 539, so no jump or turn comes
        // within the 20 frames.
        e.timer = 400;
        Ticks(20);
        EXPECT_NEAR(e.x, c.stop, 1e-9);
        // At the limit the boss only stops; it does not turn round there.
        EXPECT_EQ(e.dir, c.dir);
    }
}

TEST_F(BossPatternTest, AfterAWalkAnyPatternMayFollowAfterASummonOnlyAWalk)
{
    // timer before the frame, the pattern's last frame or its summon.
    struct DrawCase {
        // 538 and 718 lead into 539 and 719, the last frames of the two walks, while 179 leads
        // into the summon.
        int32_t timer;
        int32_t pattern;
        // The highest value of the draw, itself included: 3 allows patterns 0 to 3, 1 only the two
        // walks.
        int n;
    };
    for (DrawCase c : {DrawCase{538, 0, 3}, DrawCase{718, 1, 3}, DrawCase{179, 2, 1}, DrawCase{179, 3, 1}}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(testing::Message() << c.timer << " seed " << seed);
            SetUp();
            EnemyRecord& e = PlaceBossBehind(JumpBoss);
            e.timer = c.timer;
            e.nextPattern = c.pattern;
            // The first draw gives the expected value. Without the second seeding the boss would
            // get the next number of the sequence instead.
            KitSeedRandom(seed);
            const int expected = KitRandom(c.n);
            KitSeedRandom(seed);
            Tick();
            EXPECT_EQ(e.nextPattern, expected);
        }
    }
}

// dx leads from the boss's centre to the block's. The block counts while its clock is 0 to 4, and
// 48 to the side is already too far.
struct BlockCase {
    const char* what;
    double dx;
    int32_t blockTimer;
    bool hits;
};

// Against a JumpBoss standing at (288, 416): a block on the floor under it.
const BlockCase Blocks[] = {
    {"popping, just turned solid", 0, 0, true},  {"popping, last frame", 0, 4, true}, {"settled", 0, 5, false},
    {"just inside to the right", 47.9, 2, true}, {"48 to the right", 48, 2, false},   {"48 to the left", -48, 2, false},
};

TEST_F(BossPatternTest, APoppingToggleBlockKnocksTheJumpBossUp)
{
    for (const BlockCase& c : Blocks) {
        SCOPED_TRACE(c.what);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(JumpBoss);
        ObjectRecord& b = ObjectPool[3];
        b.active = 1;
        b.kind = ToggleSolid;
        b.timer = c.blockTimer;
        // Cutting off the fraction is right for whole distances only; the row with 47.9 is placed
        // again below, with the block at 336 and the boss at 288.1.
        b.x = 288 + (int)c.dx;
        b.y = 464;
        if (c.dx != (int)c.dx) {
            // Object positions are whole pixels: move the boss instead.
            b.x = 288 + 48;
            e.x = 288 + 48 - c.dx;
        }
        // The stone hits in every row, so the hit points are 46 with or without the block. What
        // tells them apart is whether the boss is thrown up.
        StoneOver(e);
        Tick();
        EXPECT_EQ(SoundsPlayed(BossDamageSound), 1) << "a block and a stone in one frame are one hit";
        EXPECT_EQ(e.hp, 46);
        EXPECT_EQ(e.airborne, c.hits ? 1 : 0);
        // The knock lifts the boss by 32 pixels in the frame of the hit.
        EXPECT_EQ(e.y, c.hits ? 384 : 416);
        EXPECT_EQ(e.vy, c.hits ? 4.0 : 0);
    }
}

TEST_F(BossPatternTest, KnockedUpTheJumpBossComesBackDownWithAQuake)
{
    EnemyRecord& e = PlaceBossBehind(JumpBoss);
    ObjectRecord& b = ObjectPool[0];
    b.active = 1;
    b.kind = ToggleSolid;
    b.x = 288;
    b.y = 464;
    Tick();
    // From 5 on the block counts as settled, so it cannot knock the boss up again on its way down.
    b.timer = 5;
    int frames = 0;
    while (e.airborne == 1 && frames < 60) {
        Tick();
        frames++;
    }
    EXPECT_EQ(e.y, 416);
    // The flag was 0 after SetUp, so the landing raised it.
    EXPECT_EQ(QuakeFlag, 1);
    // Only the knock cost hit points; coming down on the block costs none.
    EXPECT_EQ(e.hp, 46);
    EXPECT_EQ(e.image, ChipTiles[100]) << "still shown hurt";
}

TEST_F(BossPatternTest, OnlyTheJumpBossFearsToggleBlocks)
{
    for (int32_t kind : {SummonBoss, FloatBoss}) {
        SetUp();
        EnemyRecord& e = PlaceBossBehind(kind);
        ObjectRecord& b = ObjectPool[0];
        b.active = 1;
        b.kind = ToggleSolid;
        b.x = 288;
        // The block lies right on the boss's centre, so a miss cannot be blamed on the distance.
        b.y = 416;
        Tick();
        EXPECT_EQ(e.hp, 50);
    }
}

// ---- SummonBoss ----------------------------------------------------------

// Boss at (464, 416), always facing left; summons for 360, 540, 720, 900
// and 1080.
const MinionCase Summons[] = {
    {Flyer, 496, 368, 432, 432, 0},   {Hopper, 432, 400, 496, 400, 0},  {Freezer, 432, 400, 496, 400, 0},
    {Runner, 432, 400, 496, 400, 60}, {Walker, 432, 400, 496, 400, 60},
};

TEST_F(BossPatternTest, TheSummonBossDrawsOneOfFiveSummonsAfreshAt180)
{
    // One mark for each summon; the 30 seeds together have to bring up all five, or the test
    // fails.
    bool seen[5] = {};
    for (uint32_t seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(seed);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(SummonBoss, 464);
        e.timer = 179;
        // Old values in the first record, which a summon has to overwrite for every kind but the
        // Flyer.
        EnemyPool[0].vy = 7;
        EnemyPool[0].gravity = 9;
        KitSeedRandom(seed);
        // The draw includes 4, which gives five values: 0 starts at 360 and 4 at 1080.
        const int k = KitRandom(4);
        KitSeedRandom(seed);
        Tick();
        EXPECT_EQ(e.timer, (k + 2) * 180);
        EXPECT_EQ(SoundsPlayed(SummonSound), 1);
        ExpectPair(Summons[k]);
        seen[k] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(BossPatternTest, TheSummonBossTurnsToTheMiddleForOneFrameAndStandsOn)
{
    // Left of the middle, so turning to it means facing right, against its usual left.
    EnemyRecord& e = PlaceBossBehind(SummonBoss, 100);
    // The last frame of the last summon, 1080 + 179; the next step brings the clock back to 0.
    e.timer = 1259;
    Tick();
    EXPECT_EQ(e.timer, 0);
    EXPECT_EQ(e.dir, 1);
    EXPECT_EQ(InUse(), 1);
    Tick();
    EXPECT_EQ(e.dir, 0);
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.image, ChipTiles[112]);
}

TEST_F(BossPatternTest, SummonsIntoAFullPoolAreLostButHeard)
{
    // No record free, then only index 7.
    for (int freeIndex : {-1, 7}) {
        SCOPED_TRACE(freeIndex);
        SetUp();
        FillPool();
        // Marks the fillers, so that a record taken by a summon can be told by its new x.
        for (EnemyRecord& m : EnemyPool) m.x = 40;
        if (freeIndex >= 0) EnemyPool[freeIndex].active = 0;
        EnemyRecord& e = PlaceBossBehind(SummonBoss, 464);
        e.timer = 179;
        KitSeedRandom(3);
        const int k = KitRandom(4);
        KitSeedRandom(3);
        Tick();
        EXPECT_EQ(SoundsPlayed(SummonSound), 1);
        EXPECT_EQ(InUse(), EnemyPoolSize);
        int minions = 0;
        // Neither at 40 nor the boss itself: only a record written by the summon is left to count.
        for (const EnemyRecord& m : EnemyPool) minions += m.x != 40 && m.kind != SummonBoss;
        // With one record free the pair is not given up as a whole: the first minion takes record
        // 7 and the second is lost.
        EXPECT_EQ(minions, freeIndex >= 0 ? 1 : 0);
        if (freeIndex >= 0) {
            EXPECT_EQ(EnemyPool[freeIndex].kind, Summons[k].kind);
            EXPECT_EQ(EnemyPool[freeIndex].x, Summons[k].x0) << "the first of the pair";
        }
    }
}

// ---- FloatBoss -----------------------------------------------------------

struct DropCase {
    // The rows fit a period of 90 + 3 * hp: 50 gives 240, 26 gives 168 and 2 gives 96, so a hit of
    // 4 shortens it by 12 frames.
    int32_t hp;
    int32_t period;
};

TEST_F(BossPatternTest, TheFloatBossDropsTwiceAPeriodThatShrinksWithEveryHit)
{
    for (DropCase c : {DropCase{50, 240}, DropCase{26, 168}, DropCase{2, 96}}) {
        SCOPED_TRACE(c.hp);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
        e.hp = c.hp;
        // Matches the hit points, so the gauge has nothing to fill or drain during the run.
        e.hpShown = c.hp;
        std::vector<int32_t> drops;
        std::vector<int32_t> bombs;
        for (int t = 1; t <= 2 * c.period; t++) {
            Tick();
            if (!SoundsPlayed(SummonSound)) continue;
            drops.push_back(t);
            // The newest drop has not been updated yet.
            for (const EnemyRecord& m : EnemyPool) {
                // A clock of 0 picks out the drop of this frame, since older ones have been
                // updated; kinds from 100 up are passed over.
                if (m.active != 1 || m.kind >= 100 || m.timer != 0) continue;
                if (m.kind == Bomb) bombs.push_back(t);
                else EXPECT_TRUE(m.kind == Walker || m.kind == Runner);
                EXPECT_EQ(m.x, e.x);
                EXPECT_EQ(m.y, e.y);
                EXPECT_EQ(m.vy, 4.0);
                EXPECT_EQ(m.gravity, 0.2);
                EXPECT_EQ(m.airborne, 1);
                EXPECT_EQ(m.dir, 1) << "towards PIPSA, on the right";
            }
        }
        const int32_t h = c.period / 2;
        // At full hit points the drops come at 120, 240, 360 and 480. Those at the end of a
        // period, 240 and 480, are the Bombs; the ones half-way are a Walker or a Runner.
        EXPECT_EQ(drops, (std::vector<int32_t>{h, c.period, c.period + h, 2 * c.period}));
        EXPECT_EQ(bombs, (std::vector<int32_t>{c.period, 2 * c.period}));
    }
}

TEST_F(BossPatternTest, ADropIsThrownTowardsPIPSA)
{
    EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
    // One frame before the first drop at full hit points, half of the 240-frame period.
    e.timer = 119;
    // Left of the boss at 288, so the drop has to face left.
    p.x = 100;
    Tick();
    EXPECT_EQ(EnemyPool[0].dir, 0);
    EXPECT_EQ(EnemyPool[0].active, 1);
}

TEST_F(BossPatternTest, ADropIntoAFullPoolIsLostButHeard)
{
    FillPool();
    EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
    // The next frame ends the period and would drop a Bomb, so a single Bomb in the pool means
    // that a record was overwritten.
    e.timer = 239;
    Tick();
    EXPECT_EQ(SoundsPlayed(SummonSound), 1);
    for (const EnemyRecord& m : EnemyPool) EXPECT_NE(m.kind, Bomb);
}

TEST_F(BossPatternTest, TheFloatBossTurnsPastItsLimitsAndBobsInSteps)
{
    struct TurnCase {
        double x;
        int32_t dir;
        double x1, x2, x3;
        int32_t dir3;
    };
    // The boss moves 2 a frame and turns only once it is past the limit: from 98 it goes to 96,
    // which is not past it, then to 94, and the third step leads back to 96.
    for (TurnCase c : {TurnCase{98, 0, 96, 94, 96, 1}, TurnCase{478, 1, 480, 482, 480, 0}}) {
        SCOPED_TRACE(c.x);
        SetUp();
        EnemyRecord& e = PlaceBossBehind(FloatBoss, c.x, 240);
        e.dir = c.dir;
        Tick();
        EXPECT_EQ(e.x, c.x1);
        Tick();
        EXPECT_EQ(e.x, c.x2);
        Tick();
        EXPECT_EQ(e.x, c.x3);
        EXPECT_EQ(e.dir, c.dir3);
    }
    SetUp();
    EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
    // For the first 14 frames the height does not change: the speed is the sine of a step number
    // that goes up every 15 frames, and it starts with sin(0).
    Ticks(14);
    EXPECT_EQ(e.y, 240);
    Ticks(15);
    EXPECT_NEAR(e.y, 240 + 21.0367746202, 1e-9); // 15 frames of sin(1) / 0.6
    // It flies without counting as airborne, the state in which the other bosses fall.
    EXPECT_EQ(e.airborne, 0);
}

TEST_F(BossPatternTest, InTheDarkStonesPassTheFloatBoss)
{
    // The lit case uses the same stone and loses 4, which shows that the dark alone saves the
    // boss.
    for (int32_t dark : {1, 0}) {
        SCOPED_TRACE(dark);
        SetUp();
        DarkFlag = dark;
        EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
        StoneOver(e);
        Tick();
        EXPECT_EQ(e.hp, dark ? 50 : 46);
        EXPECT_EQ(e.image, ChipTiles[dark ? 104 : 108]);
    }
}

TEST_F(BossPatternTest, TheFloatBossClockNeverFallsBack)
{
    EnemyRecord& e = PlaceBossBehind(FloatBoss, 288, 240);
    // Well past 540 and 720, where the JumpBoss's clock falls back.
    Ticks(1100);
    EXPECT_EQ(e.timer, 1100);
}

// ---- The real rooms --------------------------------------------------------

TEST_F(BossPatternTest, InEachBossRoomTheBossComesToItsPlace)
{
    struct RoomCase {
        int32_t world;
        int32_t kind;
        double y;
    };
    for (RoomCase c : {RoomCase{0, JumpBoss, 416}, RoomCase{1, FloatBoss, 240}, RoomCase{2, SummonBoss, 416}}) {
        SCOPED_TRACE(c.world);
        SetUp();
        p.world = c.world;
        p.stage = 3;
        // Loads the room's own map in place of the plain one from SetUp, so the boss comes from
        // the cell that the real stage holds.
        StartStage(p);
        // An empty pool lets the boss take record 0, which is the one read below.
        std::memset(EnemyPool, 0, sizeof EnemyPool);
        EnemyRecord& e = EnemyPool[0];
        // Long enough for the walking bosses to land, yet short of the 50 frames of the gauge.
        Ticks(40);
        EXPECT_EQ(e.kind, c.kind);
        // The FloatBoss bobs around the height of its cell.
        EXPECT_NEAR(e.y, c.y, c.kind == FloatBoss ? 50 : 0);
        EXPECT_EQ(e.airborne, 0);
        // One segment a frame from the first one on: 40 after 40 frames means that the boss was
        // there from the start.
        EXPECT_EQ(e.hpShown, 40);
    }
}

} // namespace
