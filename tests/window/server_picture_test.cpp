// The picture the X server grows: handed over at 512 by 448, it must be the
// painter's picture grown by whole pixels in black bands in the window, read
// back from the server, at times two, three and four, as the title gives way
// to the intro card and play, and as the window changes size between frames
// (a row the game forgot to hand over, or bands not made again, shows here),
// including a stretch at 512 by 448 shown without the server in between.
// While the game waits in the background, another window moved over it and
// away must leave the game's own picture. And a display of 30 bits a pixel, whose window pixels SDL cannot paint: the
// game must start there and show its picture all the same.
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

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Mesa's OpenGL driver, unloaded as the game stops, leaves blocks behind that
// the leak checker finds but cannot name; under the address sanitizer the
// cases drawn through OpenGL are left to the plain tree.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPENGL_LEAKS_UNNAMED 1
#endif
#endif
#ifndef OPENGL_LEAKS_UNNAMED
#define OPENGL_LEAKS_UNNAMED 0
#endif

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

// Covers the whole screen with a window of one colour, on a connection of
// its own, and takes it away again.
void CoverTheScreenAWhile(Display* display)
{
    const int screen = DefaultScreen(display);
    XSetWindowAttributes over{};
    over.override_redirect = True;
    over.background_pixel = 0xFF00FF;
    const Window cover =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, (unsigned)DisplayWidth(display, screen),
                      (unsigned)DisplayHeight(display, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &over);
    XMapRaised(display, cover);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XDestroyWindow(display, cover);
    XSync(display, False);
}

// "" when the game, waiting in the background, shows its picture again once
// another window has come and gone over it.
std::string UncoveredDifference(PictureRenderer renderer)
{
    UseRenderer(renderer);
    if (StartGame() != 0) return "the game did not start";
    SDL_SetWindowPosition(TheWindow(), 0, 0);
    SDL_SetWindowSize(TheWindow(), 1024, 896);
    std::vector<uint32_t> painted(ScreenWidth * ScreenHeight);
    // Frames until the window shows the last one painted: a window given a
    // new size, or a frame a slow refresh passed over, shows it a little later.
    std::string before = "no frame";
    for (int frame = 1; frame <= 600 && !before.empty(); frame++) {
        StepGame(KitReadPadState());
        PaintFrame(painted.data(), ScreenWidth * 4);
        KitPresentFrame();
        KitPumpMessages();
        if (frame >= 30) before = Difference(painted);
        if (!before.empty()) KitClearBackBuffer();
    }
    if (!before.empty()) return "before: " + before;
    // The game goes to the background and waits there, in its pump, until
    // the other thread gives it the focus back.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = SDL_GetWindowID(TheWindow());
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(TheWindow(), &info)) return SDL_GetError();
    const Window game = info.info.x11.window;
    std::string uncovered = "never looked at";
    std::thread other([&] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            uncovered = "cannot reach the X server";
        } else {
            CoverTheScreenAWhile(display);
            // The game has up to five seconds to show its picture again.
            for (int look = 0; look < 50; look++) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                XWindowAttributes held{};
                XGetWindowAttributes(display, game, &held);
                if (held.map_state != IsViewable || held.width != 1024 || held.height != 896) continue;
                XImage* shown = XGetImage(display, game, 0, 0, 1024, 896, AllPlanes, ZPixmap);
                if (!shown) continue;
                uncovered = GrownDifference(shown->data, shown->bytes_per_line, 1024, 896, painted);
                XDestroyImage(shown);
                if (uncovered.empty()) break;
            }
            XCloseDisplay(display);
        }
        SDL_Event gained = lost;
        gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&gained);
    });
    const int pumped = KitPumpMessages();
    other.join();
    StopGame();
    UseRenderer(RendererCpu);
    return pumped == 0 ? uncovered : "the window closed while it waited";
}

TEST_F(OnTheXServer, AWindowMovedOverTheWaitingGameLeavesItsPictureBehindNever)
{
    // Mesa's own software drawing, whatever graphics the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_EQ(UncoveredDifference(RendererCpu), "") << "the processor's picture";
    if (OPENGL_LEAKS_UNNAMED) GTEST_SKIP() << "the renderer's picture is drawn through OpenGL";
    EXPECT_EQ(UncoveredDifference(RendererGpu), "") << "the renderer's picture";
}

// The window's pixels on a display of 10 bits a colour, brought to 8 bits a
// colour as the painter's picture has them.
std::vector<uint32_t> EightBitsAColour(XImage* shown)
{
    std::vector<uint32_t> eight((size_t)shown->width * shown->height);
    const unsigned long masks[] = {shown->red_mask, shown->green_mask, shown->blue_mask};
    for (int y = 0; y < shown->height; y++)
        for (int x = 0; x < shown->width; x++) {
            const unsigned long pixel = XGetPixel(shown, x, y);
            uint32_t rgb = 0;
            for (unsigned long mask : masks) {
                const int shift = __builtin_ctzl(mask);
                const int bits = __builtin_popcountl(mask);
                rgb = rgb << 8 | (uint32_t)(((pixel & mask) >> shift) >> (bits - 8));
            }
            eight[(size_t)y * shown->width + x] = rgb;
        }
    return eight;
}

class OnADeepDisplay : public testing::TestWithParam<PictureRenderer> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(XServer.Start("1024x768x30"), "");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    static void TearDownTestSuite() { XServer.Stop(); }

    static OwnXServer XServer;
};
OwnXServer OnADeepDisplay::XServer;

// "" when the window, read back from a display of 30 bits a pixel, shows
// the painted picture grown by whole pixels in black bands.
std::string DeepDifference(const std::vector<uint32_t>& painted)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(TheWindow(), &info)) return SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(TheWindow(), &w, &h);
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!shown) return "the window cannot be read back";
    if (shown->depth != 30) return "a window of depth " + std::to_string(shown->depth);
    const std::vector<uint32_t> eight = EightBitsAColour(shown);
    XDestroyImage(shown);
    return GrownDifference(eight.data(), w * 4, w, h, painted);
}

TEST_P(OnADeepDisplay, TheGameStartsAndShowsItsPicture)
{
    if (OPENGL_LEAKS_UNNAMED) GTEST_SKIP() << "on this display the picture is drawn through OpenGL";
    UseRenderer(GetParam());
    ASSERT_EQ(StartGame(), 0);
    SDL_SetWindowPosition(TheWindow(), 0, 0);
    std::vector<uint32_t> painted(ScreenWidth * ScreenHeight);
    // A frame a slow refresh passed over shows a frame later: frames until
    // the window shows the last one painted.
    std::string difference = "no frame";
    for (int frame = 1; frame <= 600 && !difference.empty(); frame++) {
        StepGame(KitReadPadState());
        PaintFrame(painted.data(), ScreenWidth * 4);
        ASSERT_EQ(KitPresentFrame(), 0);
        ASSERT_EQ(KitPumpMessages(), 0);
        if (frame >= 40) difference = DeepDifference(painted);
        ASSERT_EQ(KitClearBackBuffer(), 0);
    }
    EXPECT_EQ(difference, "");
    StopGame();
}

INSTANTIATE_TEST_SUITE_P(AnyRendererAsked, OnADeepDisplay, testing::Values(RendererAuto, RendererCpu),
                         [](const testing::TestParamInfo<PictureRenderer>& p) {
                             return std::string(p.param == RendererAuto ? "Auto" : "Processor");
                         });

} // namespace
