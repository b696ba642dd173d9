// A pad pulled out in the middle of a jump and plugged back in: the real
// kit's controls on SDL's virtual joystick and offscreen video driver.
#include "platform/kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr uint32_t JumpBit = 0x10;
constexpr uint32_t RightBit = 0x4;

// The controls of one frame, after the window's messages.
uint32_t NextFrame()
{
    EXPECT_EQ(KitPumpMessages(), 0);
    return KitReadPadState() & 0xFFF;
}

// A pad that SDL takes for a game controller; its buttons set by hand.
SDL_Joystick* PlugIn()
{
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    return SDL_JoystickOpen(index);
}

void PullOut(SDL_Joystick* pad)
{
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
        }
}

TEST(PadFaults, APadPulledOutMidJumpLetsGoAndOnePluggedBackIsTakenUp)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The offscreen window never has the focus, and SDL leaves pads alone
    // for a game in the background.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    KitSetWindowTitle("KOBLE PIPSA pad test");
    ASSERT_EQ(KitStart(), 0);

    for (int round = 0; round < 3; round++) {
        SDL_Joystick* pad = PlugIn();
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        NextFrame();
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
        EXPECT_EQ(NextFrame(), JumpBit | RightBit) << "round " << round << ": the pad was not taken up";
        EXPECT_EQ(NextFrame(), JumpBit | RightBit) << "round " << round << ": held";
        // Out in the middle of the jump, with the buttons still down.
        PullOut(pad);
        EXPECT_EQ(NextFrame(), 0u) << "round " << round << ": a pulled pad still holds its buttons";
        EXPECT_EQ(NextFrame(), 0u) << "round " << round;
    }
    KitShutdown();
}

} // namespace
