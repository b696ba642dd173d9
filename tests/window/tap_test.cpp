// The real kit's controls on SDL's offscreen video driver: a key tapped and
// released between two frames still counts for the next frame.
#include "platform/kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SdlControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        KitSetWindowTitle("KOBLE PIPSA controls test");
        ASSERT_EQ(KitStart(), 0);
    }
    void TearDown() override { KitShutdown(); }

    static void Tap(SDL_Scancode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlControls, ATapBetweenFramesCountsForOneFrame)
{
    const struct {
        SDL_Scancode key;
        uint32_t bit;
    } cases[] = {{SDL_SCANCODE_Z, 0x10},   {SDL_SCANCODE_X, 0x20}, {SDL_SCANCODE_W, 0x800},
                 {SDL_SCANCODE_KP_4, 0x2}, {SDL_SCANCODE_UP, 0x8}, {SDL_SCANCODE_E, 0}};
    for (const auto& c : cases) {
        Tap(c.key);
        ASSERT_EQ(KitPumpMessages(), 0);
        EXPECT_EQ(KitReadPadState() & 0xFFF, c.bit) << SDL_GetScancodeName(c.key);
        ASSERT_EQ(KitPumpMessages(), 0);
        EXPECT_EQ(KitReadPadState() & 0xFFF, 0u) << "the tap lasts one frame";
    }
}

TEST_F(SdlControls, ClosingTheWindowEndsThePump)
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_NE(KitPumpMessages(), 0);
}

} // namespace
