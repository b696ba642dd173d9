// A pad pulled out in the middle of a jump and plugged back in, and a pad
// mapping file of thousands of lines: the real kit's controls on SDL's
// virtual joystick and offscreen video driver.
#include "platform/kit.h"
#include "platform/sdl/sdl_settings.h"
#include "tests/support/own_home.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// A gamecontrollerdb.txt of ten thousand mappings maps the pad it names when
// that pad is plugged in; one beyond the size any real file comes near is
// said once and left out, and the pad plays as a plain joystick.
TEST(PadFaults, AHugeMappingFileMapsThePadItNamesOrIsLeftOut)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    // The pad's GUID, as SDL makes it for this virtual pad.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "KOBLE PIPSA test stick";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

    // Button 3 of the stick is the controller's A: the jump.
    std::string others;
    for (int i = 0; i < 10000; i++) {
        char line[160];
        std::snprintf(line, sizeof line, "03000000%08x0000%04x000000000000,Made-up Pad %d,a:b0,b:b1,platform:Linux,\n",
                      i, i % 65536, i);
        others += line;
    }
    const std::string mine = std::string(guid) + ",Test Stick,a:b3,b:b0,leftx:a0,lefty:a1,platform:Linux,\n";
    const struct {
        const char* name;
        std::string file;
        uint32_t jumpBit; // what button 3 of the stick gives
        const char* says;
    } cases[] = {
        {"ten thousand mappings", others + mine, 0x10, ""},
        {"larger than 8 MiB", others + mine + std::string(9u << 20, '#'), 0x80, "larger than 8 MiB, left out\n"},
    };
    for (const auto& c : cases) {
        const std::string folder = (ThisTest().root / "pad-mappings").string();
        std::filesystem::create_directory(folder);
        std::ofstream(folder + "/gamecontrollerdb.txt") << c.file;
        UseSettingsFolder(folder.c_str());
        KitSetWindowTitle("KOBLE PIPSA pad mapping test");
        testing::internal::CaptureStderr();
        ASSERT_EQ(KitStart(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        NextFrame();
        SDL_JoystickSetVirtualButton(stick, 3, 1);
        EXPECT_EQ(NextFrame(), c.jumpBit) << c.name;
        if (c.says[0]) {
            EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.name;
        }
        PullOut(stick);
        KitShutdown();
        UseSettingsFolder("");
        std::filesystem::remove_all(folder);
    }
}

} // namespace
