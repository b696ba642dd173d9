// What each ordinary kind does on its own: motion, timing, pictures, throws,
// and how the map turns, drops, stops, catches and carries them.
#include "enemy_fixture.h"
#include "tests/support/case_name.h"

#include <algorithm>
#include <vector>

namespace {

// Places records by hand on the small stage, runs frames with Tick() and compares positions,
// pictures and sounds with values worked out by arithmetic. Two orders explain most of the
// numbers: the timer is raised before it is used, so a fresh record acts on timer 1 in its first
// frame, and a record moves by the speed it had before gravity changes it. Thrown records take
// free slots after the thrower and so move in the frame they are thrown. Tick() clears the frame
// record, so SoundsPlayed() counts one frame and longer counts are summed in loops.
class KindTest : public EnemyTest {};

// A kind's name, for the names of the cases.
std::string KindWords(int32_t kind)
{
    // A kind without a case falls through to its number, which keeps the test names built from it
    // distinct.
    switch (kind) {
    case Walker: return "walker";
    case Runner: return "runner";
    case Hopper: return "hopper";
    case Jumper: return "jumper";
    case LeafThrower: return "leaf thrower";
    case Leaf: return "leaf";
    case BoomerangThrower: return "boomerang thrower";
    case Boomerang: return "boomerang";
    case Freezer: return "freezer";
    case Bomb: return "bomb";
    case BombBurst: return "bomb burst";
    case Flyer: return "flyer";
    case Circler: return "circler";
    }
    return "kind " + std::to_string(kind);
}

// dx and dy are the change after one Tick(). Whatever starts at rest has dy 0 even in the air,
// since gravity first shows in the next frame's movement.
struct FirstFrame {
    int32_t kind;
    int32_t dir;
    double y;
    double dx, dy;
    int tile;
};

// One frame from a fresh record at x 400: on the ground at y 496, or in the
// air at y 300.
const FirstFrame FirstFrames[] = {
    {Walker, 0, 496, -0.8, 0, 32},   {Walker, 1, 496, 0.8, 0, 32},
    {Runner, 0, 496, -1.6, 0, 32},   {Runner, 1, 496, 1.6, 0, 32},
    {Hopper, 0, 496, 0, 0, 34},      {Jumper, 1, 496, 0, 0, 34},
    {LeafThrower, 0, 496, 0, 0, 40}, {Freezer, 0, 496, 0, 0, 55},
    {Leaf, 1, 300, 2.0, 0, 44},      {Flyer, 0, 300, -1.0, 0, 36},
    {Flyer, 1, 300, 1.0, 0, 36},     {Circler, 0, 300, 3.333333333333, 0, 38}, // cos(0) / 0.3
    {Bomb, 0, 300, 0, 0, 109},
};

class FirstFrameTest : public KindTest, public testing::WithParamInterface<FirstFrame> {};

TEST_P(FirstFrameTest, MovesAndShowsItsFirstPicture)
{
    const FirstFrame f = GetParam();
    EnemyRecord& e = Place(0, f.kind, 400, f.y, f.dir);
    Tick();
    EXPECT_NEAR(e.x - 400, f.dx, 1e-9);
    EXPECT_NEAR(e.y - f.y, f.dy, 1e-9);
    EXPECT_EQ(e.image, ChipTiles[f.tile]);
    EXPECT_EQ(e.timer, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstFrameTest, testing::ValuesIn(FirstFrames),
                         [](const testing::TestParamInfo<FirstFrame>& info) {
                             // GoogleTest demands unique names, so a pair of kind and dir may
                             // appear once in the table.
                             return CaseNameOf(KindWords(info.param.kind) + (info.param.dir ? " right" : " left"));
                         });

// The timers sit on the edges of the picture changes. A Walker swaps after 10 frames (9 shows 32,
// 10 shows 33, 20 shows 32 again), and a LeafThrower runs through four pictures of 4 frames, back
// at 40 on timer 16.
struct PictureCase {
    int32_t kind;
    int32_t timer; // as raised by the update
    int tile;
};

const PictureCase Pictures[] = {
    {Walker, 9, 32},
    {Walker, 10, 33},
    {Walker, 20, 32},
    {Runner, 19, 33},
    {LeafThrower, 4, 41},
    {LeafThrower, 15, 43},
    {LeafThrower, 16, 40},
    {Leaf, 8, 46},
    {Leaf, 12, 47},
    {BoomerangThrower, 16, 49},
    {BoomerangThrower, 32, 48},
    {Boomerang, 4, 51},
    {Boomerang, 8, 50},
    {Freezer, 59, 55},
    {Freezer, 60, 53},
    {Freezer, 64, 52},
    {Freezer, 180, 55},
    {Flyer, 16, 37},
    {Flyer, 31, 37},
    {Flyer, 32, 36},
    {Circler, 16, 39},
    {BombBurst, 2, 110},
    {BombBurst, 3, 111},
    {BombBurst, 4, 111},
};

class PictureTest : public KindTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, AnimatesByItsTimer)
{
    EnemyRecord& e = Place(0, GetParam().kind, 400, 496);
    // The update adds 1 before it picks the picture, so the record starts one short of the timer
    // in the table.
    e.timer = GetParam().timer - 1;
    Tick();
    EXPECT_EQ(e.image, ChipTiles[GetParam().tile]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureTest, testing::ValuesIn(Pictures),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return CaseNameOf(KindWords(info.param.kind) + " at " + std::to_string(info.param.timer));
                         });

TEST_F(KindTest, WallsOnBothSidesLeaveItFacingLeft)
{
    SetCell(6, 15, CellHardBlock);
    SetCell(7, 15, CellHardBlock);
    // At x 220 its box runs from 204 to 236 and overlaps column 6 (192 to 224) and column 7 (224
    // to 256) together. It starts facing right, so the final 0 shows that a turn took place and
    // that the two walls did not cancel out.
    EnemyRecord& e = Place(0, Jumper, 220, 496, 1);
    Tick();
    EXPECT_EQ(e.dir, 0);
}

TEST_F(KindTest, AWalkerOffALedgeFallsAndLandsCentredAboveTheFloor)
{
    EnemyRecord& e = Place(0, Walker, 400, 368); // row 11, nothing under it down to the ground
    Ticks(25);
    EXPECT_EQ(e.airborne, 1);
    // The falls are 0.4 * (0 + 1 + ... + 24) = 120, which gives y 488. The next frame adds 10 and
    // would reach 498, so it lands and is set to 496.
    EXPECT_NEAR(e.y, 368 + 0.2 * 25 * 24, 1e-9);
    Tick();
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.y, 496);
    EXPECT_EQ(e.vy, 0);
}

TEST_F(KindTest, AHopperJumpsEvery120FramesAndMovesOnlyInTheAir)
{
    EnemyRecord& hopper = Place(0, Hopper, 400, 496);
    EnemyRecord& jumper = Place(1, Jumper, 800, 496);
    Ticks(119);
    EXPECT_EQ(hopper.x, 400);
    EXPECT_EQ(hopper.airborne, 0);
    Tick();
    EXPECT_EQ(hopper.airborne, 1);
    EXPECT_EQ(hopper.image, ChipTiles[35]);
    // The jump starts on timer 120 and already moves it in that frame: 1.3 to the side and 8.5 up.
    EXPECT_NEAR(hopper.x, 400 - 1.3, 1e-9);
    EXPECT_NEAR(hopper.y, 487.5, 1e-9);
    EXPECT_NEAR(jumper.y, 487.5, 1e-9);
    // 44 frames in the air, 1.3 a frame, back on the ground at timer 163.
    Ticks(42);
    // After n frames the height is 8.5n - 0.2n(n - 1): 4.3 above the ground at n = 43, and 4.4
    // below it at n = 44, which is the landing.
    EXPECT_EQ(hopper.airborne, 1);
    Tick();
    EXPECT_EQ(hopper.airborne, 0);
    EXPECT_EQ(hopper.y, 496);
    EXPECT_NEAR(hopper.x, 400 - 44 * 1.3, 1e-9);
    EXPECT_EQ(jumper.x, 800);
    EXPECT_EQ(jumper.y, 496);
    // Timer 163 + 76 = 239, still standing; the next frame is 240 and starts the second jump.
    Ticks(76);
    EXPECT_NEAR(hopper.x, 400 - 44 * 1.3, 1e-9);
    Tick();
    EXPECT_EQ(hopper.airborne, 1);
}

TEST_F(KindTest, ACeilingStopsAJumpAndSnapsItUnderTheCell)
{
    SetCell(12, 13, CellHardBlock);
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    // Makes the first Tick() the jumping frame.
    e.timer = 119;
    double top = 496;
    for (int i = 0; i < 40; i++) {
        Tick();
        top = std::min(top, e.y);
    }
    // Row 13 ends at y 448, so a centre 16 lower is as high as it gets; without the block it would
    // rise about 94 pixels.
    EXPECT_EQ(top, 464);
    EXPECT_EQ(e.y, 496);
}

struct BeltCase {
    const char* name;
    int32_t code;
    double push;
};

const BeltCase Belts[] = {
    {"slow right", 73, 1.0}, {"fast right", 74, 2.4}, {"slow left", 75, -1.0},
    {"fast left", 76, -2.4}, {"plain ground", 1, 0},
};

class BeltTest : public KindTest, public testing::WithParamInterface<BeltCase> {};

TEST_P(BeltTest, ConveyorsCarryWhatStandsOnThem)
{
    for (int c = 10; c < 15; c++) SetCell(c, 16, GetParam().code);
    // A Jumper does not walk and first jumps on timer 120, so in three frames the belt is the one
    // thing that moves it. The plain ground case confirms that.
    EnemyRecord& e = Place(0, Jumper, 400, 496);
    Ticks(3);
    EXPECT_NEAR(e.x, 400 + 3 * GetParam().push, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Belts, BeltTest, testing::ValuesIn(Belts), CaseName());

TEST_F(KindTest, ALeafThrowerThrowsFourPairsEvery280Frames)
{
    Place(0, LeafThrower, 400, 496);
    std::vector<int> throws;
    for (int t = 1; t <= 320; t++) {
        Tick();
        // A pair makes one sound between its two leaves. The throws come at timers 1, 30, 60 and
        // 90, then again at 280 + 1 and 280 + 30.
        if (SoundsPlayed(LeafSound) == 1) throws.push_back(t);
    }
    EXPECT_EQ(throws, (std::vector<int>{1, 30, 60, 90, 281, 310}));
}

TEST_F(KindTest, LeavesFlyBothWaysFromAboveTheThrower)
{
    Place(0, LeafThrower, 400, 496);
    Tick();
    // SetUp() seeded with 1 as well, so seeding again replays the two draws that the throw used,
    // left leaf first. A further random draw before or between them would break the match.
    KitSeedRandom(1);
    const double vy0 = 7.5 + KitRandom(2);
    const double vy1 = 7.5 + KitRandom(2);
    const EnemyRecord& a = EnemyPool[1];
    const EnemyRecord& b = EnemyPool[2];
    EXPECT_EQ(a.kind, Leaf);
    EXPECT_EQ(b.kind, Leaf);
    EXPECT_EQ(a.dir, 0);
    EXPECT_EQ(b.dir, 1);
    EXPECT_EQ(a.x, 398); // thrown and moved in the same frame: they come later in the pool
    EXPECT_EQ(b.x, 402);
    EXPECT_NEAR(a.y, 464 - vy0, 1e-9);
    EXPECT_NEAR(b.y, 464 - vy1, 1e-9);
    EXPECT_NEAR(a.vy, vy0 - 0.4, 1e-9);
}

TEST_F(KindTest, ALeafFallsNoFasterThan16ThroughWallsAndFloors)
{
    // The centre at 528 lies inside the ground row, where a kind that minds the map would be
    // stopped. The speed of -15.8 would become -16.2 and is held at -16.
    EnemyRecord& e = Place(0, Leaf, 400, 528, 1);
    e.vy = -15.8;
    Tick();
    EXPECT_NEAR(e.y, 528 + 15.8, 1e-9);
    EXPECT_EQ(e.vy, -16);
    EXPECT_EQ(e.x, 402);
    EXPECT_EQ(e.dir, 1);
}

TEST_F(KindTest, AThrowWithTheWholePoolInUseIsLostButHeard)
{
    FillPool();
    // Replaces the Jumper in slot 0, so the pool stays full while the thrower acts. The other
    // slots must still hold Jumpers afterwards: a throw takes no slot in use.
    Place(0, LeafThrower, 400, 496);
    Tick();
    EXPECT_EQ(SoundsPlayed(LeafSound), 1);
    for (int i = 1; i < EnemyPoolSize; i++) EXPECT_EQ(EnemyPool[i].kind, Jumper);
}

TEST_F(KindTest, ABoomerangThrowerTurnsToHerAndThrowsEvery240Frames)
{
    EnemyRecord& e = Place(0, BoomerangThrower, 400, 496, 0);
    // Far enough above that standing at x 400 does not hurt her, which would end the pass over the
    // pool early.
    p.y = 200; // out of its reach
    Tick();
    EXPECT_EQ(e.dir, 1);
    EXPECT_EQ(EnemyPool[1].kind, Boomerang);
    EXPECT_EQ(EnemyPool[1].dir, 1);
    p.x = 400;
    Tick();
    // With both at x 400 it keeps facing right; one pixel further left turns it.
    EXPECT_EQ(e.dir, 1);
    p.x = 399;
    Tick();
    EXPECT_EQ(e.dir, 0);
    EnemyPool[1].active = 0;
    // Three frames have run, so this ends on the 240th with nothing new. The throw comes on the
    // 241st, 240 after the first.
    Ticks(237);
    EXPECT_EQ(InUse(), 1);
    Tick();
    EXPECT_EQ(EnemyPool[1].active, 1);
    EXPECT_EQ(EnemyPool[1].dir, 0);
}

TEST_F(KindTest, ABoomerangTurnsInIts24thFrameAndItsThrowerCatchesIt)
{
    Place(0, BoomerangThrower, 400, 496, 1);
    const EnemyRecord& b = EnemyPool[1];
    Ticks(23);
    // vy serves as the speed along its path here: it starts at 9.5 and loses 0.4 a frame, so the
    // 24th frame moves it 9.5 - 23 * 0.4 = 0.3 and leaves vy at -0.1.
    EXPECT_GT(b.vy, 0);
    const double x23 = b.x;
    Tick();
    EXPECT_NEAR(b.x - x23, 0.3, 1e-9);
    EXPECT_NEAR(b.x, 400 + 117.6, 1e-9);
    EXPECT_LT(b.vy, 0);
    // 31.5 from the thrower after 45 frames: not yet; 23 after 46: caught.
    Ticks(21);
    // 45 * 9.5 - 0.2 * 45 * 44 = 31.5. It was nearer than this in its first frames without being
    // caught, so being close on the way out does not end it.
    EXPECT_EQ(b.active, 1);
    EXPECT_NEAR(b.x, 431.5, 1e-9);
    Tick();
    EXPECT_EQ(b.active, 0);
    EXPECT_NEAR(b.x, 423, 1e-9);
}

// The bands begin at y 32, so the second covers 352 up to but not including 672. Outside it the
// sound is dropped, yet the boomerang is thrown all the same.
struct BandCase {
    const char* name;
    double heroineY;
    int heard;
};

// The thrower stands at y 496, in the second band of 320 pixels.
const BandCase Bands[] = {
    {"level with it", 496, 1},  {"top of its band", 352, 1},    {"just above its band", 351.9, 0},
    {"above its band", 300, 0}, {"bottom of its band", 671, 1}, {"below its band", 672, 0},
};

class BandTest : public KindTest, public testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, AThrowIsHeardOnlyInHerBandOfTheStage)
{
    Place(0, BoomerangThrower, 400, 496);
    p.y = GetParam().heroineY;
    Tick();
    EXPECT_EQ(SoundsPlayed(LeafSound), GetParam().heard);
    EXPECT_EQ(EnemyPool[1].kind, Boomerang);
}

INSTANTIATE_TEST_SUITE_P(Bands, BandTest, testing::ValuesIn(Bands), CaseName());

TEST_F(KindTest, AFreezerStandsAFirstThirdOfEvery180FramesWithAChill)
{
    EnemyRecord& e = Place(0, Freezer, 400, 496);
    int chills = 0;
    for (int t = 1; t <= 59; t++) {
        Tick();
        chills += SoundsPlayed(FreezeSound);
    }
    EXPECT_EQ(e.x, 400);
    Tick();
    // It walks while the timer modulo 180 is 60 or more. Timers 60 to 179 make 120 steps of 1.2,
    // and at 180 it stands again and chills.
    EXPECT_NEAR(e.x, 398.8, 1e-9);
    for (int t = 61; t <= 180; t++) {
        Tick();
        chills += SoundsPlayed(FreezeSound);
        if (t == 180) {
            EXPECT_EQ(SoundsPlayed(FreezeSound), 1);
        }
    }
    EXPECT_NEAR(e.x, 400 - 120 * 1.2, 1e-9);
    EXPECT_EQ(chills, 1);
    Ticks(59);
    EXPECT_NEAR(e.x, 400 - 120 * 1.2, 1e-9);
    Tick();
    EXPECT_NEAR(e.x, 400 - 121 * 1.2, 1e-9);
}

TEST_F(KindTest, ABombBurstsWhereItLandsAndIsGoneFiveFramesLater)
{
    EnemyRecord& e = Place(0, Bomb, 400, 300);
    e.airborne = 1;
    e.vy = 4.0;
    e.gravity = 0.2;
    int bursts = 0;
    // Rising at 4 and losing 0.2 a frame, it reaches the ground in its 70th frame, inside the
    // limit of 80. The landing turns the same record into a BombBurst and restarts its timer.
    for (int i = 0; i < 80 && e.kind == Bomb; i++) {
        Tick();
        bursts += SoundsPlayed(BlockSound);
    }
    EXPECT_EQ(e.kind, BombBurst);
    EXPECT_EQ(e.y, 496);
    EXPECT_EQ(e.timer, 0);
    EXPECT_EQ(bursts, 1);
    Ticks(4);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.image, ChipTiles[111]);
    Tick();
    EXPECT_EQ(e.active, 0);
}

TEST_F(KindTest, AFlyerBobsInStepsOf15FramesAndIgnoresWalls)
{
    // The block covers x 352 to 384 and y 288 to 320, right in its path; a kind that minds walls
    // would turn here.
    SetCell(11, 9, CellHardBlock);
    EnemyRecord& e = Place(0, Flyer, 400, 304);
    Ticks(14);
    EXPECT_EQ(e.y, 304);
    Tick();
    // The angle is the timer divided by 15 without remainder: 0 for the first 14 frames, which
    // keeps it level, then 1.
    EXPECT_NEAR(e.y, 304 + 1.4024516, 1e-6); // sin(1) / 0.6
    Ticks(30);
    EXPECT_EQ(e.dir, 0);
    EXPECT_EQ(e.x, 400 - 45);
}

TEST_F(KindTest, ACirclerFliesStraightLegsAndLooksAtHer)
{
    EnemyRecord& e = Place(0, Circler, 400, 300);
    // Its direction steps by one radian when the timer reaches a multiple of 20, so these 19
    // frames share angle 0 and run straight along x. dir shows which side PIPSA is on and has no
    // part in the motion.
    Ticks(19);
    EXPECT_NEAR(e.x, 400 + 63.333333333333, 1e-9); // 19 frames of cos(0) / 0.3
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.dir, 1);
    Tick();
    EXPECT_NEAR(e.x, 463.333333333333 + 1.8010076, 1e-6); // cos(1) / 0.3
    EXPECT_NEAR(e.y, 300 + 2.8049032, 1e-6);              // sin(1) / 0.3
    p.x = 100;
    Tick();
    EXPECT_EQ(e.dir, 0);
}

} // namespace
