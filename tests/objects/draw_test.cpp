// What the object drawing puts on the screen, in which order, and what
// leaves the stage behind the camera.
#include "object_fixture.h"

namespace {

struct Drawn {
    int handle;
    double x, y;
    int mirror, transparent, blend;
};

// Keeps only the draw calls of the recorded frame, in call order, so an index in the result is a
// place in the drawing order; other calls, such as blend changes, are skipped. Scale and angle are
// checked here for every draw.
std::vector<Drawn> FrameDraws()
{
    std::vector<Drawn> draws;
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        if (c.op != OpDraw) continue;
        EXPECT_EQ(c.scale, 2.0);
        EXPECT_EQ(c.angle, 0.0);
        draws.push_back({c.handle, c.x, c.y, c.mirror, c.transparent, c.opacity});
    }
    return draws;
}

// Writes straight into the pool, with no map cell or scan behind the record. Fields not set here
// keep their old values, and the reference lets a caller change one more.
ObjectRecord& Place(int index, int32_t kind, int32_t image, int x, int y)
{
    ObjectRecord& o = ObjectPool[index];
    o.active = 1;
    o.kind = kind;
    o.image = image;
    o.x = x;
    o.y = y;
    return o;
}

TEST_F(ObjectTest, PassesDrawObjectsFragmentsOverlayThenSwitches)
{
    Place(0, LightSwitch, ChipTiles[40], 100, 300);
    Place(1, Debris, ChipTiles[41], 110, 310).dir = 1;
    Place(2, LampOff, ChipTiles[42], 120, 320);
    Place(3, CoinBox, ChipTiles[43], 130, 330).bobOffset = 12;
    Place(4, CheckpointSpent, ChipTiles[44], 140, 340);
    Place(5, Kusudama, ChipTiles[45], 150, 350);
    Place(6, Debris, ChipTiles[46], 160, 360).dir = 0;
    Place(7, Brick, ChipTiles[47], 170, 370).active = 0;
    ScrollX = 40;
    QuakeOffset = 8;
    DarkOpacity = 100;
    DrawObjects(p);
    const std::vector<Drawn> d = FrameDraws();
    // The spent checkpoint (44) and the inactive brick (47) are missing, while the lamp (42) comes
    // twice: among the objects, then again over the overlay.
    const int32_t order[] = {ChipTiles[42], ChipTiles[43], ChipTiles[45], ChipTiles[41],
                             ChipTiles[46], BlackImage,    ChipTiles[40], ChipTiles[42]};
    ASSERT_EQ(d.size(), 8u);
    for (int i = 0; i < 8; i++) EXPECT_EQ(d[i].handle, order[i]) << i;
    EXPECT_EQ(d[1].x, 130 - 40);
    // 330 + 12 - 128 + 8 = 222: bob and quake push down, the scroll lifts.
    EXPECT_EQ(d[1].y, 330 + 12 - 128 + 8) << "bobbing box";
    EXPECT_EQ(d[3].mirror, 1);
    EXPECT_EQ(d[4].mirror, 0);
    EXPECT_EQ(d[4].y, 360 - 128 + 8);
    EXPECT_EQ(d[5].blend, 100) << "the overlay's opacity";
    EXPECT_EQ(d[5].transparent, 0);
    // Neither the scroll of 40 nor the quake of 8 moves the overlay.
    EXPECT_EQ(d[5].x, 256);
    EXPECT_EQ(d[5].y, 240);
    EXPECT_EQ(d[0].blend, 255);
    EXPECT_EQ(d[6].blend, 255) << "blending is off again";
    EXPECT_EQ(d[2].y, 350 - 128 + 8) << "the ball hangs around the top of its cell";
    // Ending on a draw means blending was reset before the switches, not after them.
    EXPECT_EQ(Frame.calls[Frame.count - 1].op, OpDraw);
}

// Far enough behind the camera an object leaves and takes its cell along;
// a fragment leaves below the map.
TEST_F(ObjectTest, LeftBehindObjectsClearTheirCells)
{
    SetCell(3, 10, CellBrick);
    SetCell(30, 10, CellBrick);
    Update();
    ScrollX = 3 * 32 + 16 + 64; // screen x -64: still here
    Update();
    EXPECT_EQ(Cell(3, 10), 18);
    ScrollX += 1;
    Update();
    EXPECT_EQ(Cell(3, 10), 0);
    EXPECT_EQ(Live(Brick).size(), 1u);
}

TEST_F(ObjectTest, DrifterLeavingAtTheLeftEdgeClearsNoCell)
{
    MapWidth = 18;
    // Emptied so that the two cells set next are the only ones filled.
    std::memset(StageMap, 0, sizeof StageMap);
    SetCell(1, 6, CellDrifter);
    SetCell(0, 6, 5);
    Update();
    int frames = 1;
    // The limit turns a drifter that never leaves into a failed count, not a hang.
    while (!Live(Drifter).empty() && frames < 200) {
        Update();
        frames++;
    }
    // At one pixel an update, 48 take it from x 48 to 0, and 34 more pass before its record is
    // gone.
    EXPECT_EQ(frames, 48 + 34);
    EXPECT_EQ(Cell(0, 6), 5);
}

} // namespace
