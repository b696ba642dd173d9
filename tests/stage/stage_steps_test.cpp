// Stage start, the stage tick (clock, music, quake), the camera, the map
// drawing and the printed map, run against the headless kit's record.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/load_assets.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "stage/player_state.h"
#include "stage/print_map.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "stage/stage_steps.h"

namespace {

// The stage steps work on globals, which outlive a single test, while p is new for each one. A
// test therefore calls Start first, then sets the globals it cares about, clears the frame record,
// runs a step and reads what was recorded.
class StageSteps : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the suite's first test, so the kit and the loaded images
    // and sounds are shared by all of them.
    static void SetUpTestSuite()
    {
        KitStart();
        LoadStageAssets();
    }
    void Start(int world, int stage)
    {
        // A fresh player each time, so that a miss or a cleared stage set earlier in the test does
        // not carry over. The record is emptied before StartStage, which leaves the calls
        // StartStage itself makes there to be looked at.
        p = PlayerState{};
        p.world = world;
        p.stage = stage;
        p.x = 146.0;
        ClearFrameRecord();
        StartStage(p);
        // The camera's height, as every camera step sets it.
        ScrollY = 128;
    }
    // Gives the calls of one kind since the record was last cleared, in the order they were made.
    // They are copies, so a list stays good after the record is cleared again.
    std::vector<KitCall> Calls(KitOp op) const
    {
        std::vector<KitCall> out;
        for (int i = 0; i < Frame.count; ++i)
            if (Frame.calls[i].op == op) out.push_back(Frame.calls[i]);
        return out;
    }
    PlayerState p{};
};

// Goes back from a recorded image handle to its place among the chip tiles, or -1 for an image
// that is not one of them.
int TileIndex(int handle)
{
    for (int i = 0; i < 128; ++i)
        if (ChipTiles[i] == handle) return i;
    return -1;
}

} // namespace

TEST_F(StageSteps, StartCopiesTheChosenRowAndResetsTheStage)
{
    // Leftovers of an earlier stage, each different from its starting value, so that a reset that
    // is left out shows.
    QuakeFlag = 1;
    QuakeTimer = 3;
    QuakeOffset = 16;
    StageClock = 99;
    ScrollX = 700;
    LightTimer = 5;
    Start(1, 2);
    EXPECT_EQ(MapWidth, 200);
    EXPECT_EQ(MapHeight, 26);
    EXPECT_EQ(StageMusic, StageLayout(1, 2).music);
    EXPECT_EQ(StageBackground, StageLayout(1, 2).background);
    EXPECT_NE(StageMusic, 0);
    // Covers map rows 0 to 21, 4400 cells; the room further down is compared over all 26 rows.
    for (int i = 0; i < 22 * 200; ++i) ASSERT_EQ(StageMap[i], StageLayout(1, 2).map[i]) << i;
    // The camera starts at 32 and not 0: one cell in, so that column 0 stays out of sight.
    EXPECT_EQ(std::make_tuple(QuakeFlag, QuakeTimer, QuakeOffset, StageClock, ScrollX, LightTimer),
              std::make_tuple(0, 0, 0, 0, 32, 0));

    // Going from a wide stage to a narrow one shows that the width changes too, and that cells are
    // laid out 18 to a row.
    Start(3, 0);
    EXPECT_EQ(MapWidth, 18);
    for (int i = 0; i < 18 * 26; ++i) ASSERT_EQ(StageMap[i], StageLayout(3, 0).map[i]) << i;
}

TEST_F(StageSteps, OnlyWorldOneStagesTwoAndThreeStartDark)
{
    for (int world = 0; world <= 3; ++world) {
        // The closing room's world has stage 0 alone; the others are run through stages 0 to 3.
        for (int stage = 0; stage <= (world == ClosingRoomWorld ? 0 : 3); ++stage) {
            Start(world, stage);
            // Stages count from 0 here, so these are the third and fourth of world 1.
            const bool dark = world == 1 && stage >= 2;
            EXPECT_EQ(DarkFlag, dark ? 1 : 0) << world << "-" << stage;
            EXPECT_EQ(DarkOpacity, dark ? 255 : 0) << world << "-" << stage;
        }
    }
}

TEST_F(StageSteps, MusicStartsOnTheFirstTickKeepsGoingAndRestsForMissAndGoal)
{
    // Sound keeps playing from one test to the next. Without this stop the first tick could find
    // the music already running and start nothing.
    KitStopSound(StageLayout(0, 0).music);
    Start(0, 0);
    EXPECT_TRUE(Calls(OpSound).empty()) << "a scrolling stage's music waits for the first tick";
    StageTick(p);
    ASSERT_EQ(Calls(OpSound).size(), 1u);
    EXPECT_EQ(Calls(OpSound)[0].handle, StageMusic);
    EXPECT_EQ(Calls(OpSound)[0].playType, KitPlayLoop);
    ClearFrameRecord();
    StageTick(p);
    EXPECT_TRUE(Calls(OpSound).empty()) << "playing music is left alone";

    struct Case {
        int missState, stageClear, plays;
    };
    // The music is stopped before each case, so a tick would start it again unless something holds
    // it back. The last case, with neither a miss nor a clear, shows that it does come back.
    for (Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        KitStopSound(StageMusic);
        p.missState = c.missState;
        p.stageClear = c.stageClear;
        ClearFrameRecord();
        StageTick(p);
        EXPECT_EQ(static_cast<int>(Calls(OpSound).size()), c.plays) << c.missState << " " << c.stageClear;
    }
}

TEST_F(StageSteps, ClosingRoomMusicPlaysOnceAtStartAndNeverAgain)
{
    Start(3, 0);
    // No tick has run yet, so this one sound was started by StartStage.
    ASSERT_EQ(Calls(OpSound).size(), 1u);
    EXPECT_EQ(Calls(OpSound)[0].handle, StageLayout(3, 0).music);
    EXPECT_EQ(Calls(OpSound)[0].playType, KitPlayOnce);
    // With the music stopped, a scrolling stage's tick would start it again; here five ticks must
    // leave it silent.
    KitStopSound(StageMusic);
    ClearFrameRecord();
    for (int i = 0; i < 5; ++i) StageTick(p);
    EXPECT_TRUE(Calls(OpSound).empty());
}

TEST_F(StageSteps, QuakeRunsSixTicksWithItsSoundAndARequestAtItsEndStartsAnother)
{
    Start(0, 1);
    StageTick(p); // the music's first start is out of the way
    // The flag is the request; the ticks below take it up and clear it when the quake is over.
    QuakeFlag = 1;
    std::vector<int> offsets;
    int quakePlays = 0;
    // Ticks 0 to 5 are the first quake: 8, 16, 8, 0, -8, 0. The request made after tick 2 is
    // swallowed by it, while the one made after tick 5 starts a second quake, so ticks 6 to 8 give
    // 8, 16, 8 again.
    for (int tick = 0; tick < 9; ++tick) {
        ClearFrameRecord();
        StageTick(p);
        for (const KitCall& c : Calls(OpSound)) quakePlays += c.handle == QuakeSound;
        offsets.push_back(QuakeOffset);
        if (tick == 2) QuakeFlag = 1; // a landing while it runs changes nothing
        if (tick == 5) {
            EXPECT_EQ(QuakeFlag, 0);
            QuakeFlag = 1; // a landing on the very frame it ended
        }
    }
    EXPECT_EQ(offsets, (std::vector<int>{8, 16, 8, 0, -8, 0, 8, 16, 8}));
    // One sound for each quake; the request that came in the middle adds none.
    EXPECT_EQ(quakePlays, 2);
    // Nine ticks in the loop and the one before it.
    EXPECT_EQ(StageClock, 10);
}

TEST_F(StageSteps, CameraFollowsRightOnlyAndStopsAtTheEdges)
{
    Start(0, 0);
    p.x = 300.7;
    UpdateCamera(p.x);
    // ScrollX is the map position of the screen's left edge, so she now stands 204.7 pixels into
    // the picture.
    EXPECT_EQ(ScrollX, 96);
    EXPECT_EQ(ScrollY, 128);
    p.x = 150.0;
    UpdateCamera(p.x);
    // She has walked back to 150, and the camera stays where it was.
    EXPECT_EQ(ScrollX, 96);
    p.x = 6350.0;
    UpdateCamera(p.x);
    // The right edge of the screen is then at 5856 + 512 = 6368, one cell short of the map's 6400
    // pixels, so the last column stays hidden like the first.
    EXPECT_EQ(ScrollX, 5856);

    // A room is 18 * 32 = 576 pixels wide. With a column hidden at each side just the 512 of the
    // screen are left, so the camera has nowhere to go.
    Start(0, 3);
    for (double x : {146.0, 400.0, 530.0}) {
        p.x = x;
        UpdateCamera(p.x);
        EXPECT_EQ(ScrollX, 32) << x;
    }
}

// Column 0 never shows: a camera left of the first cell comes back to it in
// one step, wherever she stands, though it never moves left otherwise.
TEST_F(StageSteps, CameraLeftOfTheFirstCellStopsAtIt)
{
    Start(0, 0);
    for (int32_t from : {-400, 0, 31}) {
        for (double x : {16.0, 146.0, 235.9}) {
            ScrollX = from;
            UpdateCamera(x);
            EXPECT_EQ(ScrollX, CellSize) << "the camera at " << from << " with her at x " << x;
        }
    }
}

TEST_F(StageSteps, ConveyorTilesTurnWithTheClockAndTheSlowLeftBeltStopsAtTheGoal)
{
    Start(2, 0);
    // An emptied map leaves the four belts below as the only cells to draw.
    for (int i = 0; i < 200 * 26; ++i) StageMap[i] = 0;
    StageMap[15 * 200 + 2] = 73;
    StageMap[15 * 200 + 3] = 74;
    StageMap[15 * 200 + 4] = 75;
    StageMap[15 * 200 + 5] = 76;
    struct Case {
        int clock, clear, t73, t74, t75, t76;
    };
    // Codes 73 and 75 change tile every five ticks, 74 and 76 every tick; the first two codes
    // count up from 72 and the other two down from 75. At clock 7 that is 72 + 7 / 5 = 73, 72 + 7
    // % 4 = 75, 75 - 1 = 74 and 75 - 3 = 72. With the stage cleared, 75 stands still at 72 while
    // the rest go on.
    const Case cases[] = {{0, 0, 72, 72, 75, 75}, {4, 0, 72, 72, 75, 75},  {5, 0, 73, 73, 74, 74},
                          {7, 0, 73, 75, 74, 72}, {19, 0, 75, 75, 72, 72}, {20, 0, 72, 72, 75, 75},
                          {7, 1, 73, 75, 72, 72}, {13, 1, 74, 73, 72, 74}};
    for (const Case& c : cases) {
        StageClock = c.clock;
        p.stageClear = c.clear;
        ClearFrameRecord();
        DrawMap(p);
        std::vector<int> tiles;
        // Row 15 is drawn with its centre at 368, which sets the belts apart from the background
        // and the overlay at 240. The list keeps the order of drawing, so the belts must come from
        // left to right.
        for (const KitCall& k : Calls(OpDraw))
            if (k.y == 15 * 32 - 128 + 16) tiles.push_back(TileIndex(k.handle));
        EXPECT_EQ(tiles, (std::vector<int>{c.t73, c.t74, c.t75, c.t76})) << c.clock << " " << c.clear;
    }
}

TEST_F(StageSteps, BackgroundAndOverlayStayWhileCellsQuake)
{
    Start(1, 2);
    ScrollX = 100;
    QuakeOffset = 16;
    DarkOpacity = 300;
    ClearFrameRecord();
    DrawMap(p);
    const std::vector<KitCall> draws = Calls(OpDraw);
    ASSERT_GE(draws.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(draws[i].handle, StageBackground);
        // The background has shifted by 25, a quarter of the 100 the camera has scrolled, and its
        // height shows nothing of the quake's 16.
        EXPECT_EQ(draws[i].x, 256 * (i + 1) - 25);
        EXPECT_EQ(draws[i].y, 240);
    }
    // Last of all the draws, so that the darkness lies over the cells as well.
    const KitCall& overlay = draws.back();
    EXPECT_EQ(overlay.handle, BlackImage);
    EXPECT_EQ(std::make_tuple(overlay.x, overlay.y, overlay.transparent), std::make_tuple(256.0, 240.0, 0));
    ASSERT_EQ(Calls(OpBlend).size(), 1u);
    EXPECT_EQ(Calls(OpBlend)[0].opacity, 255) << "the kit clamps the opacity";
    EXPECT_EQ(Calls(OpBlendOff).size(), 1u);
    // Takes off the quake's 16 and the half cell to a tile's centre; what is left must be whole
    // cells. A cell that ignored the quake would leave 16 over.
    for (size_t i = 9; i + 1 < draws.size(); ++i)
        EXPECT_EQ((static_cast<int>(draws[i].y) - 16 - 16) % 32, 0) << "cells move with the quake";

    // A stage in daylight still draws its overlay, at opacity 0.
    Start(0, 0);
    ClearFrameRecord();
    DrawMap(p);
    ASSERT_EQ(Calls(OpBlend).size(), 1u);
    EXPECT_EQ(Calls(OpBlend)[0].opacity, 0);
    EXPECT_EQ(Calls(OpDraw).back().handle, BlackImage);
}

TEST_F(StageSteps, DrawsEveryCellThatReachesTheScreenAndNoOther)
{
    // What walking the whole map would show: every drawable cell whose 32 by
    // 32 square meets the 512 by 448 screen.
    for (int row : {1, 9, 12}) {
        // Turns the count from 1 into world and stage: 9 becomes 2-0 and 12 becomes 2-3.
        const int world = (row - 1) / 4, stage = (row - 1) % 4;
        Start(world, stage);
        for (int scroll : {32, 100, 2017, 5856}) {
            for (int offset : {0, 8, 16, -8}) {
                // A room's camera cannot move, so it is kept at 32 whatever the scroll.
                ScrollX = MapWidth == 18 ? 32 : scroll;
                ScrollY = 128;
                QuakeOffset = offset;
                StageClock = 3;
                // Multisets, so that the order of drawing does not matter but a cell drawn twice
                // does.
                std::multiset<std::tuple<double, double, int>> expected, drawn;
                for (int r = 0; r < MapHeight; ++r) {
                    for (int c = 0; c < MapWidth; ++c) {
                        const int v = StageMap[r * MapWidth + c];
                        int tile = -1;
                        // For plain tiles the image is one below the cell's code; codes that match
                        // none of these lines keep -1 and must not be drawn by the map.
                        if ((v >= 1 && v <= 16) || v == 24 || (v >= 83 && v <= 88)) tile = v - 1;
                        // The belts' tiles at clock 3, set above: the slow ones are still on their
                        // first tile and the fast ones have moved on three.
                        if (v == 73) tile = 72;
                        if (v == 74) tile = 75;
                        if (v == 75 || v == 76) tile = v == 75 ? 75 : 72;
                        const double x = 32 * c - ScrollX + 16, y = 32 * r - ScrollY + offset + 16;
                        // x and y are the tile's centre, and a cell that only touches the edge is
                        // left out. At scroll 100, column 2 has its centre at -20 and ends at -4,
                        // so it is not drawn; column 3 spans -4 to 28 and is.
                        if (tile >= 0 && x + 16 > 0 && x - 16 < 512 && y + 16 > 0 && y - 16 < 448)
                            expected.insert({x, y, ChipTiles[tile]});
                    }
                }
                ClearFrameRecord();
                DrawMap(p);
                for (const KitCall& k : Calls(OpDraw))
                    if (k.handle != StageBackground && k.handle != BlackImage) drawn.insert({k.x, k.y, k.handle});
                EXPECT_EQ(drawn, expected) << row << " " << scroll << " " << offset;
            }
        }
    }
}

TEST(PrintStageMap, PrintsTwentySixRowsOfCodes)
{
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(PrintStageMap(f, 2, 3), 0);
    // Back to the start of the file, since printing leaves the position at its end.
    std::rewind(f);
    std::vector<std::string> lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, f)) lines.push_back(buffer);
    std::fclose(f);
    ASSERT_EQ(lines.size(), 26u);
    // The third world's room again, as the layout test has it: single spaces, none at the end of
    // the line.
    EXPECT_EQ(lines[16], "0 79 79 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6\n");
    EXPECT_EQ(lines[0], "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");

    std::FILE* g = std::tmpfile();
    // The closing room's world has no stage 1 and there is no world 4. Both are refused before a
    // single byte is written.
    EXPECT_EQ(PrintStageMap(g, 3, 1), -1);
    EXPECT_EQ(PrintStageMap(g, 4, 0), -1);
    EXPECT_EQ(std::ftell(g), 0);
    std::fclose(g);
}
