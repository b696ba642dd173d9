// The picture the processor shows in the window, on SDL's dummy video driver:
// after every present the window's pixels must hold the painter's picture
// grown by whole pixels in black bands, at every size of the window, as the
// title gives way to the intro card and play, and as the window changes size
// between frames (when only the rows that changed are sent, a row left
// behind shows here).
#include "app/frame_loop.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/picture_area.h"
#include "tests/support/grown_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// "" when the window holds the picture grown by whole pixels in black bands.
std::string Difference(const std::vector<uint32_t>& painted)
{
    SDL_Surface* s = SDL_GetWindowSurface(TheWindow());
    if (!s) return "no window surface";
    return GrownDifference(s->pixels, s->pitch, s->w, s->h, painted);
}

TEST(ShowPicture, TheWindowHoldsThePaintersPictureGrownByWholePixels)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(StartGame(), 0);
    // Each size for a stretch of frames: the title, the start pressed, the
    // intro card, play; and a size seen before, after another.
    const struct {
        int first, w, h;
    } sizes[] = {{1, 512, 448},    {30, 1100, 900},   {60, 1536, 1344}, {90, 2048, 1792},
                 {150, 1100, 900}, {200, 2100, 1800}, {420, 512, 448},  {440, 1024, 896}};
    std::vector<uint32_t> painted(ScreenWidth * ScreenHeight);
    int compared = 0;
    for (int frame = 1; frame <= 460; frame++) {
        for (const auto& size : sizes)
            if (size.first == frame) SDL_SetWindowSize(TheWindow(), size.w, size.h);
        if (frame == 100) TapStart();
        // The frame loop's order: the game frame, then its present.
        StepGame(KitReadPadState());
        PaintFrame(painted.data(), ScreenWidth * 4);
        ASSERT_EQ(KitPresentFrame(), 0);
        ASSERT_EQ(KitPumpMessages(), 0);
        if (frame % 3 == 0 || frame < 5) {
            ASSERT_EQ(Difference(painted), "") << "frame " << frame;
            compared++;
        }
        ASSERT_EQ(KitClearBackBuffer(), 0);
    }
    StopGame();
    EXPECT_GT(compared, 150);
}

} // namespace
