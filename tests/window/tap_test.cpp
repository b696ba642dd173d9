// The real kit's controls on SDL's offscreen video driver: a key tapped and
// released between two frames still counts for the next frame.
#include "platform/kit.h"
#include "scenes/scene_steps.h"
#include "stage/player_state.h"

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
        // The offscreen window never has the focus, and SDL leaves pads
        // alone for a game in the background.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        KitSetWindowTitle("KOBLE PIPSA controls test");
        ASSERT_EQ(KitStart(), 0);
    }
    void TearDown() override { KitShutdown(); }

    static void Tap(SDL_Scancode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlControls, ATapBetweenFramesCountsForOneFrame)
{
    // Start answers to the keys a new player tries on the title, but Alt with
    // Enter is the window's.
    const struct {
        SDL_Scancode key;
        Uint16 mod;
        uint32_t bit;
    } cases[] = {{SDL_SCANCODE_Z, KMOD_NONE, 0x10},         {SDL_SCANCODE_X, KMOD_NONE, 0x20},
                 {SDL_SCANCODE_W, KMOD_NONE, 0x800},        {SDL_SCANCODE_RETURN, KMOD_NONE, 0x800},
                 {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x800}, {SDL_SCANCODE_SPACE, KMOD_NONE, 0x800},
                 {SDL_SCANCODE_RETURN, KMOD_LALT, 0},       {SDL_SCANCODE_RETURN, KMOD_RALT, 0},
                 {SDL_SCANCODE_W, KMOD_LALT, 0x800},        {SDL_SCANCODE_KP_4, KMOD_NONE, 0x2},
                 {SDL_SCANCODE_UP, KMOD_NONE, 0x8},         {SDL_SCANCODE_E, KMOD_NONE, 0}};
    for (const auto& c : cases) {
        Tap(c.key, c.mod);
        ASSERT_EQ(KitPumpMessages(), 0);
        EXPECT_EQ(KitReadPadState() & 0xFFF, c.bit) << SDL_GetScancodeName(c.key) << " mod " << c.mod;
        ASSERT_EQ(KitPumpMessages(), 0);
        EXPECT_EQ(KitReadPadState() & 0xFFF, 0u) << "the tap lasts one frame";
    }
}

// What a new player tries first on a title that says PUSH START BUTTON: each
// of these, alone, starts the game; what does not start stays idle.
TEST_F(SdlControls, EveryStartANewPlayerTriesStartsTheGameFromTheTitle)
{
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_EQ(KitPumpMessages(), 0); // the kit takes the pad up

    const struct {
        const char* name;
        SDL_Scancode key;                // tapped, or
        SDL_GameControllerButton button; // held on the pad
        bool starts;
    } cases[] = {
        {"Return", SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_INVALID, true},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDL_CONTROLLER_BUTTON_INVALID, true},
        {"Space", SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_INVALID, true},
        {"W", SDL_SCANCODE_W, SDL_CONTROLLER_BUTTON_INVALID, true},
        {"Z", SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_INVALID, true},
        {"pad Start", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_START, true},
        {"pad A", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_A, true},
        {"X", SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_INVALID, false},
        {"Escape", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_INVALID, false},
        {"pad B", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_B, false},
    };
    for (const auto& c : cases) {
        if (c.key != SDL_SCANCODE_UNKNOWN) Tap(c.key);
        else SDL_JoystickSetVirtualButton(pad, c.button, 1);
        ASSERT_EQ(KitPumpMessages(), 0);
        PadHoldCounters hold{};
        UpdatePadHold(hold, KitReadPadState());
        PlayerState p{};
        TitlePhase = 0;
        TitleClock = 0;
        UpdateTitle(hold, p);
        EXPECT_EQ(TitlePhase, c.starts ? 1 : 0) << c.name;
        if (c.key == SDL_SCANCODE_UNKNOWN) SDL_JoystickSetVirtualButton(pad, c.button, 0);
        ASSERT_EQ(KitPumpMessages(), 0);
        EXPECT_EQ(KitReadPadState() & 0xFFF, 0u) << c.name << " let go";
    }
    TitlePhase = 0;
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

TEST_F(SdlControls, ClosingTheWindowEndsThePump)
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_NE(KitPumpMessages(), 0);
}

} // namespace
