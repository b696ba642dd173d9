// The picture as a graphics renderer shows it: the painter's picture
// uploaded once and grown by the renderer must be the painter's own, every
// pixel a whole square, in the middle of black bands. Drawn by Mesa's
// software OpenGL in an X server of the test's own and read back from the
// renderer, on frames of the recorded runs; and where the picture goes on
// screens of every shape.
#include "app/frame_loop.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/picture_area.h"
#include "platform/render_picture.h"
#include "scenes/scene.h"
#include "tests/support/grown_picture.h"
#include "tests/support/own_x_server.h"
#include "tests/support/recorded_runs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(PictureArea, CentredWithBandsWholeOrFilling)
{
    struct Case {
        int width, height;
        PictureScaling scaling;
        PictureArea want;
    } const cases[] = {
        {512, 448, ScaleWhole, {0, 0, 512, 448, 1}},
        {512, 448, ScaleFill, {0, 0, 512, 448, 1}},
        {1280, 720, ScaleWhole, {384, 136, 512, 448, 1}},
        {1280, 720, ScaleFill, {228, 0, 823, 720, 1}},
        {1920, 1080, ScaleWhole, {448, 92, 1024, 896, 2}},
        {1920, 1080, ScaleFill, {343, 0, 1234, 1080, 2}},
        {2560, 1440, ScaleWhole, {512, 48, 1536, 1344, 3}},
        {3840, 2160, ScaleWhole, {896, 184, 2048, 1792, 4}},
        {3840, 2160, ScaleFill, {685, 0, 2469, 2160, 4}},
        {1024, 1600, ScaleFill, {0, 352, 1024, 896, 2}},
        {1100, 448, ScaleFill, {294, 0, 512, 448, 1}},
        {400, 300, ScaleWhole, {28, 0, 343, 300, 0}},
        {400, 300, ScaleFill, {28, 0, 343, 300, 0}},
        // Automatic: whole pixels once they reach twice the picture, else filling.
        {1280, 720, ScaleAuto, {228, 0, 823, 720, 1}},
        {1366, 768, ScaleAuto, {244, 0, 878, 768, 1}},
        {1920, 1080, ScaleAuto, {448, 92, 1024, 896, 2}},
        {1024, 896, ScaleAuto, {0, 0, 1024, 896, 2}},
        {1023, 896, ScaleAuto, {0, 0, 1023, 895, 1}},
        {3840, 2160, ScaleAuto, {896, 184, 2048, 1792, 4}},
        {400, 300, ScaleAuto, {28, 0, 343, 300, 0}},
    };
    for (const Case& c : cases) {
        const PictureArea a = PictureAreaIn(c.width, c.height, c.scaling);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  (c.scaling == ScaleFill   ? " fill"
                                   : c.scaling == ScaleAuto ? " auto"
                                                            : " whole");
        EXPECT_EQ(a.x, c.want.x) << where;
        EXPECT_EQ(a.y, c.want.y) << where;
        EXPECT_EQ(a.w, c.want.w) << where;
        EXPECT_EQ(a.h, c.want.h) << where;
        EXPECT_EQ(a.whole, c.want.whole) << where;
    }
}

// Drawn in an X server of the suite's own.
class OnARenderer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(XServer.Start("1600x1400x24"), "");
        // Mesa's own software drawing, whatever graphics the machine has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    static void TearDownTestSuite() { XServer.Stop(); }
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { StopGame(); }

    static OwnXServer XServer;
};
OwnXServer OnARenderer::XServer;

// A window and its renderer showing the picture grown by whole multiples.
struct Shown {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    RendererPicture picture{};
};

Shown Open(int width, int height)
{
    Shown s;
    s.window = SDL_CreateWindow("renderer picture", 0, 0, width, height, 0);
    if (!s.window) return s;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (s.renderer && !OpenRendererPicture(s.picture, s.renderer)) s.renderer = nullptr;
    return s;
}

void Close(Shown& s)
{
    CloseRendererPicture(s.picture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
}

// "" when the renderer's picture is the painted one grown by whole pixels in
// black bands, else where it first is not.
std::string Difference(Shown& s, const std::vector<uint32_t>& painted)
{
    UploadPicture(s.picture);
    DrawPicture(s.picture, ScaleWhole);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    std::vector<uint32_t> read((size_t)w * h);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), w * 4) != 0)
        return std::string("cannot read the picture back: ") + SDL_GetError();
    SDL_RenderPresent(s.renderer);
    return GrownDifference(read.data(), w * 4, w, h, painted);
}

TEST_F(OnARenderer, GrownByWholePixelsIsThePaintersPictureOnRecordedRuns)
{
    // Times one fills its window; times two has bands on every side.
    Shown shown[] = {Open(512, 448), Open(1100, 900), Open(1536, 1344)};
    const int wholes[] = {1, 2, 3};
    for (Shown& s : shown) {
        ASSERT_NE(s.renderer, nullptr) << SDL_GetError();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(s.renderer, &info);
        EXPECT_EQ(std::string(info.name).rfind("opengl", 0), 0u) << info.name;
    }
    int compared = 0;
    bool play = false;
    for (const char* name : {"stage-1-1.txt", "boss-1-4.txt", "stage-2-2.txt"}) {
        PlayRecordedRun(name, [&](size_t frame) {
            if (frame != 3 && frame % 251 != 0) return;
            play |= SceneId == Play;
            std::vector<uint32_t> painted(ScreenWidth * ScreenHeight);
            PaintFrame(painted.data(), ScreenWidth * 4);
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(Difference(shown[i], painted), "") << name << ", frame " << frame << ", times " << wholes[i];
            compared++;
        });
    }
    for (Shown& s : shown) Close(s);
    EXPECT_GE(compared, 10);
    EXPECT_TRUE(play);
}

} // namespace
