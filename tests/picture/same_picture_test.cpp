// The game's own painting of a frame against SDL's software renderer drawing
// the same record: the two pictures must agree in every pixel, on frames of
// every recorded run (title, intro cards, every stage's first frame, dark
// rooms fading, the boss fights, the closing room) and on single calls at the
// edges of what the painter does itself.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/raster.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "tests/support/recorded_runs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = std::vector<uint32_t>;

// The picture SDL's software renderer makes of the current frame record.
Picture Reference()
{
    Picture out(ScreenWidth * ScreenHeight, 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    RasterFrame(r);
    SDL_RenderPresent(r);
    RasterRelease();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

Picture Painted()
{
    Picture out(ScreenWidth * ScreenHeight, 0x12345678);
    PaintFrame(out.data(), ScreenWidth * 4);
    return out;
}

// "" when the pictures agree, else where and how they first differ.
std::string Difference(const Picture& want, const Picture& got)
{
    int count = 0;
    int first = -1;
    for (int i = 0; i < ScreenWidth * ScreenHeight; i++)
        if (want[i] != got[i]) {
            if (first < 0) first = i;
            count++;
        }
    if (first < 0) return "";
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, first at (%d, %d): renderer %08X, painted %08X", count,
                  first % ScreenWidth, first / ScreenWidth, want[first], got[first]);
    return text;
}

// What kinds of drawing the compared frames held, so that a run of frames
// that never reached the hard cases cannot pass for one that did.
struct Seen {
    int frames = 0;
    bool mirrored = false, bossScale = false, faded = false, dark = false, text = false;

    void Note()
    {
        frames++;
        for (int i = 0; i < Frame.count; i++) {
            const KitCall& c = Frame.calls[i];
            if (c.op == OpText) text = true;
            if (c.op != OpDraw) continue;
            mirrored |= c.mirror != 0;
            bossScale |= c.scale == 8;
            faded |= c.opacity > 0 && c.opacity < 255;
            dark |= c.opacity == 255 && !c.transparent;
        }
    }
};

class SamePicture : public testing::Test {
protected:
    void TearDown() override { StopGame(); }

    static void ExpectSame(const std::string& where)
    {
        const std::string d = Difference(Reference(), Painted());
        EXPECT_EQ(d, "") << where;
    }
};

TEST_F(SamePicture, EveryRecordedRunFromTitleToClosingRoom)
{
    Seen seen;
    ASSERT_EQ(StartGame(), 0);
    HeadlessPadBits = 0;
    for (int frame = 1; frame <= 70; frame++) {
        RunFrame();
        if (frame == 2 || frame == 40 || frame == 70) {
            seen.Note();
            ExpectSame("title, frame " + std::to_string(frame));
        }
    }
    StopGame();

    const std::vector<std::string> names = RecordedRunNames();
    ASSERT_GE(names.size(), 13u);
    for (const std::string& name : names) {
        bool inPlay = false;
        PlayRecordedRun(name, [&](size_t frame) {
            const bool stageStart = SceneId == Play && !inPlay;
            inPlay = SceneId == Play;
            const bool fading = DarkOpacity > 0 && DarkOpacity < 255 && frame % 11 == 0;
            if (frame == 2 || stageStart || fading || frame % 97 == 0) {
                seen.Note();
                ExpectSame(name + ", frame " + std::to_string(frame));
            }
        });
    }
    EXPECT_GT(seen.frames, 400);
    EXPECT_TRUE(seen.mirrored);
    EXPECT_TRUE(seen.bossScale);
    EXPECT_TRUE(seen.faded);
    EXPECT_TRUE(seen.dark);
    EXPECT_TRUE(seen.text);
}

// One call drawn over the title picture, at the edges of the painter's
// work: cut by every side of the screen at odd and fractional places,
// mirrored, at each whole scale, at every kind of opacity, and the calls it
// leaves to the renderer (turned, or at scales that are not whole).
TEST_F(SamePicture, SingleCallsAtTheEdges)
{
    ASSERT_EQ(StartGame(), 0);
    HeadlessPadBits = 0;
    RunFrame(); // the Load frame
    struct Case {
        const char* what;
        double x, y, scale, angle;
        int opacity, transparent, mirror;
        bool text;
    };
    const Case cases[] = {
        {"inside", 200, 150, 2, 0, 255, 1, 0, false},
        {"cut left at a half pixel", -7.5, 100, 2, 0, 255, 1, 0, false},
        {"cut left, corner just below zero", 15.5, 100, 2, 0, 255, 1, 1, false},
        {"cut top, negative fraction", 100, -9.25, 2, 0, 255, 1, 0, false},
        {"cut right, odd place", 507, 200, 2, 0, 255, 1, 1, false},
        {"cut bottom, odd place", 300, 445, 2, 0, 255, 1, 0, false},
        {"cut on two sides", 510.5, 446.5, 3, 0, 255, 1, 1, false},
        {"just outside", -16, 100, 2, 0, 255, 1, 0, false},
        {"scale 1", 33, 44, 1, 0, 255, 1, 0, false},
        {"scale 3 mirrored", 100.7, 77.2, 3, 0, 255, 1, 1, false},
        {"scale 8 cut", 20, 30, 8, 0, 255, 1, 1, false},
        {"opaque copy, clear pixels too", 130, 60, 2, 0, 255, 0, 0, false},
        {"opaque copy mirrored and cut", 3, 60, 8, 0, 255, 0, 1, false},
        {"faded 1", 200, 200, 2, 0, 1, 1, 0, false},
        {"faded 100 mirrored and cut", 509, 200, 8, 0, 100, 1, 1, false},
        {"faded 254", 250, 250, 2, 0, 254, 0, 0, false},
        {"opacity 0", 250, 250, 2, 0, 0, 0, 0, false},
        {"turned, left to the renderer", 250, 250, 2, 0.5, 255, 1, 0, false},
        {"half scale, left to the renderer", 250, 250, 2.5, 0, 255, 1, 1, false},
        {"text", 122, 310, 2, 0, 255, 1, 0, true},
        {"text cut at the right", 480, 20, 2, 0, 255, 1, 0, true},
        {"text scale 1 faded", 10, 430, 1, 0, 128, 1, 0, true},
        {"text at a half scale, left to the renderer", 10, 10, 1.5, 0, 255, 1, 0, true},
    };
    const int images[] = {ChipTiles[66], HeroBigTiles[3], KusudamaTiles[0]};
    for (const Case& c : cases) {
        for (int image : images) {
            ClearFrameRecord();
            KitDrawImageCentred(256, 224, 2, 0, TitleImage, 1, 0);
            KitSetAlphaBlend(c.opacity);
            if (c.text) KitDrawFormattedText((int)c.x, (int)c.y, c.scale, c.scale, 0xFFE040, HudFont, "PIPSA ×%02d", 7);
            else KitDrawImageCentred(c.x, c.y, c.scale, c.angle, image, c.transparent, c.mirror);
            KitBlendOff();
            KitDebugPrint("debug line");
            ExpectSame(std::string(c.what) + ", image " + std::to_string(image));
            if (c.text) break;
        }
    }
}

// The black fill is left out only where solid backdrops hide every pixel;
// the painted picture starts from leftovers, so a strip the backdrops miss
// would show them.
TEST_F(SamePicture, BackdropsThatMissAStrip)
{
    ASSERT_EQ(StartGame(), 0);
    HeadlessPadBits = 0;
    RunFrame(); // the Load frame
    struct Backdrop {
        double x, y, scale;
    };
    struct Case {
        const char* what;
        Backdrop first, second;
    };
    const Case cases[] = {
        {"one backdrop hiding all", {256, 240, 2}, {-999, 0, 2}},
        {"three columns left at the left", {259, 240, 2}, {-999, 0, 2}},
        {"ten rows left at the top", {256, 250, 2}, {-999, 0, 2}},
        {"two halves meeting", {-0.5, 224, 2}, {512, 224, 2}},
        {"two halves a column apart", {-1, 224, 2}, {513, 224, 2}},
        {"two halves, one a row short", {-0.5, 224, 2}, {512, 207, 2}},
        {"a backdrop too small", {256, 224, 1}, {-999, 0, 2}},
    };
    for (const Case& c : cases) {
        ClearFrameRecord();
        KitDrawImageCentred(c.first.x, c.first.y, c.first.scale, 0, BackImage1, 1, 0);
        KitDrawImageCentred(c.second.x, c.second.y, c.second.scale, 0, BackImage2, 1, 0);
        KitDrawImageCentred(200, 200, 2, 0, HeroBigTiles[0], 1, 0);
        ExpectSame(c.what);
    }
}

} // namespace
