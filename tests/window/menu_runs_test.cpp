// A player with only a keyboard, and one with only a pad, in the real window
// on SDL's dummy drivers, recording: each starts a game, changes every
// option, rebinds a control, restarts a stage and quits to the title from
// the pause menu, and quits the game from the title. What they changed is
// kept for the next start, and the sim plays the recording, menu choices
// and all, to the very end the window reached.
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "app/top_score.h"
#include "menus/menus.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_settings.h"
#include "recording/run_tape.h"
#include "scenes/scene.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// What a player presses: a menu's words, each the key or the button of a
// keyboard or a pad player.
enum Press { Up, Down, Left, Right, Confirm, Back, Start, Bind, Nothing };

struct Device {
    const char* name;
    SDL_Scancode keys[8];
    SDL_GameControllerButton buttons[8];
    bool pad;
};

const Device Keyboard = {"keyboard",
                         {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z,
                          SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_LSHIFT},
                         {},
                         false};
const Device Pad = {"pad",
                    {},
                    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_BACK,
                     SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_Y},
                    true};

// One step of the player's script: a press, then frames of nothing.
struct Step {
    Press press;
    int wait;
};

// From the title: the options, every option changed, run rebound, back; a
// game begun; paused and restarted; paused and quit to the title; the
// options again, Quit game, and yes.
const Step Script[] = {
    {Nothing, 30},  {Back, 3},                                                 // the options
    {Left, 3},      {Left, 3},    {Left, 3},                                   // music 7
    {Down, 3},      {Left, 3},                                                 // sounds 9
    {Down, 3},      {Confirm, 3}, {Confirm, 3},                                // full screen on and off
    {Down, 3},      {Right, 3},                                                // scale: whole pixels
    {Down, 3},      {Right, 3},   {Right, 3},                                  // shake: off
    {Down, 3},      {Confirm, 3}, {Down, 3},      {Right, 3},                  // the timer and the ghost on
    {Down, 3},      {Confirm, 3},                                              // the controls
    {Down, 3},      {Down, 3},    {Down, 3},      {Down, 3},    {Down, 3},     // run
    {Confirm, 3},   {Bind, 3},                                                 // bound by a press
    {Back, 3},      {Back, 3},                                                 // kept, and back to the title
    {Confirm, 420},                                                            // a game, into 1-1
    {Start, 3},     {Down, 3},    {Confirm, 300},                              // Restart stage
    {Start, 3},     {Down, 3},    {Down, 3},      {Down, 3},    {Confirm, 60}, // Quit to title
    {Back, 3},      {Up, 3},      {Up, 3},        {Confirm, 3},                // Quit game?
    {Down, 3},      {Confirm, 3},                                              // yes
};

class MenuRuns : public ::testing::TestWithParam<const Device*> {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        fs::create_directories(folder);
        UseSettingsFolder(folder.c_str());
        SettingsFile = settings.c_str();
        TopScoreFile = topScore.c_str();
        ReadSettings();
        ApplySettings();
    }
    void TearDown() override
    {
        CloseMenus();
        UseSettingsFolder("");
        SettingsFile = "";
        Settings = PlayerSettings{};
        TopScoreFile = "SaveData.dat";
    }
    std::string Slurp(const std::string& path) const
    {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    const std::string folder = (ThisTest().config / "koble-pipsa").string();
    const std::string settings = folder + "/settings.ini";
    // Kept for the whole test: the game holds on to the name, not a copy.
    const std::string topScore = (ThisTest().root / "SaveData.dat").string();
};

TEST_P(MenuRuns, StartChangeEveryOptionRebindRestartQuitToTitleAndQuit)
{
    const Device& device = *GetParam();
    ASSERT_EQ(StartGame(), 0);
    SDL_Joystick* pad = nullptr;
    int index = -1;
    if (device.pad) {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
    }
    const fs::path run = ThisTest().root / (std::string(device.name) + "-run.txt");
    RunTape tape;
    std::string error;
    ASSERT_TRUE(StartRecording(tape, run.c_str(), KitRandomSeed(), error)) << error;
    auto frame = [&]() { return RunWindowFrame(tape) == 0; };
    bool closed = false;
    int livesBeforeRestart = -1, livesAfterRestart = -1;
    for (const Step& s : Script) {
        if (closed) break;
        if (s.press == Start && livesBeforeRestart < 0) livesBeforeRestart = Player.lives;
        if (s.press != Nothing) {
            const auto p = (size_t)s.press;
            if (device.pad) SDL_JoystickSetVirtualButton(pad, device.buttons[p], 1);
            else {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.scancode = device.keys[p];
                SDL_PushEvent(&e);
                e.type = SDL_KEYUP;
                SDL_PushEvent(&e);
            }
            closed = !frame();
            if (device.pad) SDL_JoystickSetVirtualButton(pad, device.buttons[p], 0);
        }
        for (int i = 0; i < s.wait && !closed; i++) closed = !frame();
        if (s.press == Confirm && s.wait == 300) livesAfterRestart = Player.lives;
    }
    EXPECT_TRUE(closed || !frame()) << "Quit game, yes, closes the window";
    FinishRecording(tape);
    if (pad) SDL_JoystickClose(pad);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    StopGame();

    EXPECT_EQ(livesAfterRestart, livesBeforeRestart - 1) << device.name << ": Restart stage costs a life";
    std::string report;
    const PlayerSettings kept = ReadSettingsText(Slurp(settings), "settings.ini", report);
    EXPECT_EQ(report, "");
    EXPECT_EQ(kept.musicVolume, 7) << device.name;
    EXPECT_EQ(kept.soundVolume, 9) << device.name;
    EXPECT_EQ(kept.scale, ScaleChoiceWhole) << device.name;
    EXPECT_EQ(kept.shake, ShakeOff) << device.name;
    EXPECT_TRUE(kept.showTimer) << device.name;
    EXPECT_TRUE(kept.showGhost) << device.name;
    const std::string bound = Slurp(folder + (device.pad ? "/pad.ini" : "/controls.ini"));
    EXPECT_NE(bound.find(device.pad ? "\nrun = Y\n" : "\nrun = Left Shift\n"), std::string::npos) << bound;

    const std::string recorded = Slurp(run.string());
    EXPECT_NE(recorded.find("\nmenu restart\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nmenu title\n"), std::string::npos) << recorded;
    const SimResult sim = RunSim("--expect-end --input " + run.string());
    EXPECT_EQ(sim.status, 0) << sim.out;
}

INSTANTIATE_TEST_SUITE_P(OnlyOneDevice, MenuRuns, testing::Values(&Keyboard, &Pad),
                         [](const testing::TestParamInfo<const Device*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
