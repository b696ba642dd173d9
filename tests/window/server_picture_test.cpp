// The picture the X server grows: handed over at 512 by 448, it must be the
// painter's picture grown by whole pixels in black bands in the window, read
// back from the server, at times two, three and four, as the title gives way
// to the intro card and play, and as the window changes size between frames
// (a row the game forgot to hand over, or bands not made again, shows here),
// including a stretch at 512 by 448 shown without the server in between.
#include "app/frame_loop.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/picture_area.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_settings.h"
#include "tests/support/grown_picture.h"
#include "tests/support/own_x_server.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After GoogleTest: X11's names are macros that would rename some of its own.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

// "" when the window, as the X server holds it, shows the picture grown by
// whole pixels in black bands.
std::string Difference(const std::vector<uint32_t>& painted)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(TheWindow(), &info)) return SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(TheWindow(), &w, &h);
    XWindowAttributes held{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &held);
    if (held.map_state != IsViewable || held.width != w || held.height != h) return "unsettled";
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!shown) return "the window cannot be read back";
    if (shown->bits_per_pixel != 32) return "a window of " + std::to_string(shown->bits_per_pixel) + " bits a pixel";
    const std::string difference = GrownDifference(shown->data, shown->bytes_per_line, w, h, painted);
    XDestroyImage(shown);
    return difference;
}

class OnTheXServer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(XServer.Start("2200x1900x24"), "");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        UseRenderer(RendererCpu);
    }
    static void TearDownTestSuite() { XServer.Stop(); }

    static OwnXServer XServer;
};
OwnXServer OnTheXServer::XServer;

TEST_F(OnTheXServer, TheWindowHoldsThePaintersPictureGrownByWholePixels)
{
    ASSERT_EQ(StartGame(), 0);
    // Each size for a stretch of frames: the title, the start pressed, the
    // intro card, play; a size seen before, after 512 by 448 in between.
    const struct {
        int first, w, h;
    } sizes[] = {{1, 1100, 900},   {40, 1600, 1400},  {80, 2100, 1800}, {110, 512, 448},
                 {130, 1100, 900}, {300, 2048, 1792}, {340, 1536, 1344}};
    std::vector<uint32_t> painted(ScreenWidth * ScreenHeight);
    int compared = 0;
    for (int frame = 1; frame <= 460; frame++) {
        for (const auto& size : sizes)
            if (size.first == frame) {
                // At the screen's corner: read back, a window must lie wholly on the screen.
                SDL_SetWindowPosition(TheWindow(), 0, 0);
                SDL_SetWindowSize(TheWindow(), size.w, size.h);
            }
        if (frame == 100) TapStart();
        // The frame loop's order: the game frame, then its present.
        StepGame(KitReadPadState());
        PaintFrame(painted.data(), ScreenWidth * 4);
        ASSERT_EQ(KitPresentFrame(), 0);
        ASSERT_EQ(KitPumpMessages(), 0);
        if (frame % 8 == 0 || frame < 5) {
            int w = 0, h = 0;
            SDL_GetWindowSize(TheWindow(), &w, &h);
            if (w > ScreenWidth) {
                ASSERT_TRUE(ServerGrowsPicture(TheWindow())) << "frame " << frame;
            }
            const std::string difference = Difference(painted);
            // A window SDL has asked to change size may not have yet.
            if (difference != "unsettled") {
                ASSERT_EQ(difference, "") << "frame " << frame;
                compared++;
            }
        }
        ASSERT_EQ(KitClearBackBuffer(), 0);
    }
    StopGame();
    EXPECT_GT(compared, 45);
}

} // namespace
