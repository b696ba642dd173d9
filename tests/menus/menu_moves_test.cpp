// The menus as a player meets them, frame by frame through the program's own
// order (the menus, else a game frame): each press of a keyboard or pad
// player, what it opens, and what it does to the game. The kit turns keys
// and pad buttons alike into these presses (tests/window).
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "app/reached_stage.h"
#include "hud/hud.h"
#include "menus/menu_parts.h"
#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"
#include "stage/stage_globals.h"
#include "tests/support/boot_game.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One frame as a program with a player runs it.
void PlayerFrame(uint32_t held, bool back)
{
    HeadlessBackPressed = back;
    ASSERT_EQ(BeginFrame(), 0);
    HeadlessPadBits = held;
    const uint32_t h = KitReadPadState();
    if (RunMenus(Player, PadHold, h)) return;
    CarryOutRunChoice(Player, TakeMenuChoice());
    if (const int32_t stage = TakePracticeChoice(); stage >= 0) StartPractice(Player, stage);
    StepGame(ControlsForGame(PadHold, h));
    AfterGameFrame(Player);
}

// A press of a key letter as replays write them (U D L R J X S), or E for
// Escape (the pad's Back), then a frame with nothing held.
void Tap(char key)
{
    const uint32_t bits = key == 'U'   ? 0x8
                          : key == 'D' ? 0x1
                          : key == 'L' ? 0x2
                          : key == 'R' ? 0x4
                          : key == 'J' ? 0x10
                          : key == 'X' ? 0x20
                          : key == 'S' ? 0x800
                                       : 0;
    PlayerFrame(bits, key == 'E');
    PlayerFrame(0, false);
}

int ShownScreen() { return MenuOpen() ? Shown().screen : NoMenu; }

enum Start { OnTitle, InPlay };

class MenuMoves : public testing::Test {
protected:
    void SetUp() override { SettingsFile = settings.c_str(); }
    void TearDown() override
    {
        CloseMenus();
        SettingsFile = "";
        Settings = PlayerSettings{};
        ApplySettings();
        HeadlessQuitAsked = false;
    }
    void StartAt(Start where)
    {
        CloseMenus();
        Settings = PlayerSettings{};
        ApplySettings();
        BootGame(NoScoreFile);
        if (where == InPlay) PlayIntoStage(NoScoreFile, 0, 0, 100);
        else
            while (SceneId != Title) PlayerFrame(0, false);
        // Two quiet frames: nothing held from before.
        PlayerFrame(0, false);
        PlayerFrame(0, false);
    }
    const std::string settings = (ThisTest().config / "koble-pipsa/settings.ini").string();
};

TEST_F(MenuMoves, EachPressOpensWhatItShouldAndDoesWhatItSays)
{
    struct Case {
        const char* name;
        Start start;
        const char* taps;
        int screen; // shown after
        int scene;  // the game's scene after
        int paused; // the game's pause after
        int lives;  // -1: not looked at
        int music, shake;
    } const cases[] = {
        {"start pauses: the pause menu", InPlay, "S", PauseMenu, Play, 1, 5, 10, ShakeFull},
        {"Escape or Back pauses too", InPlay, "E", PauseMenu, Play, 1, 5, 10, ShakeFull},
        {"start resumes at once", InPlay, "SS", NoMenu, Play, 0, 5, 10, ShakeFull},
        {"Resume is the first row", InPlay, "SJ", NoMenu, Play, 0, 5, 10, ShakeFull},
        {"back resumes", InPlay, "SX", NoMenu, Play, 0, 5, 10, ShakeFull},
        {"Escape resumes", InPlay, "EE", NoMenu, Play, 0, 5, 10, ShakeFull},
        {"Restart stage costs a life", InPlay, "SDJ", NoMenu, WorldIntro, 0, 4, 10, ShakeFull},
        {"Quit to title ends the game", InPlay, "SDDDJ", NoMenu, Title, 0, 5, 10, ShakeFull},
        {"up wraps round to Quit game", InPlay, "SU", PauseMenu, Play, 1, 5, 10, ShakeFull},
        {"Options from the pause", InPlay, "SDDJ", OptionsMenu, Play, 1, 5, 10, ShakeFull},
        {"music down twice", InPlay, "SDDJLL", OptionsMenu, Play, 1, 5, 8, ShakeFull},
        {"music never above 10", InPlay, "SDDJRR", OptionsMenu, Play, 1, 5, 10, ShakeFull},
        {"shake reduced, then off", InPlay, "SDDJDDDDRR", OptionsMenu, Play, 1, 5, 10, ShakeOff},
        {"back from the options to the pause", InPlay, "SDDJLX", PauseMenu, Play, 1, 5, 9, ShakeFull},
        {"Controls from the options", InPlay, "SDDJDDDDDDDJ", ControlsMenu, Play, 1, 5, 10, ShakeFull},
        {"How to play from the options", InPlay, "SDDJDDDDDDDDJ", HowToPlayPage, Play, 1, 5, 10, ShakeFull},
        {"Escape on the title: the options", OnTitle, "E", OptionsMenu, Title, 0, -1, 10, ShakeFull},
        {"and back to the title, no game begun", OnTitle, "EE", NoMenu, Title, 0, -1, 10, ShakeFull},
        {"jump on Back leaves the title as it was", OnTitle, "EUJ", NoMenu, Title, 0, -1, 10, ShakeFull},
        {"Quit game on the title asks first", OnTitle, "EUUJ", QuitQuestion, Title, 0, -1, 10, ShakeFull},
        {"No is the answer first", OnTitle, "EUUJJ", OptionsMenu, Title, 0, -1, 10, ShakeFull},
        {"the title's own start still starts", OnTitle, "J", NoMenu, Title, 0, -1, 10, ShakeFull},
        {"run on the title does nothing", OnTitle, "X", NoMenu, Title, 0, -1, 10, ShakeFull},
    };
    for (const Case& c : cases) {
        StartAt(c.start);
        for (const char* t = c.taps; *t; t++) Tap(*t);
        // The start press Resume asks for reaches the game a frame later.
        PlayerFrame(0, false);
        EXPECT_EQ(ShownScreen(), c.screen) << c.name;
        EXPECT_EQ(SceneId, c.scene) << c.name;
        EXPECT_EQ(Player.paused, c.paused) << c.name;
        if (c.lives >= 0) {
            EXPECT_EQ(Player.lives, c.lives) << c.name;
        }
        EXPECT_EQ(Settings.musicVolume, c.music) << c.name;
        EXPECT_EQ(Settings.shake, c.shake) << c.name;
    }
}

// While a menu is open no game frame runs: the stage stands exactly still.
TEST_F(MenuMoves, AMenuStopsTheGameFramesAndChoosingQuitAsksTheProgramToEnd)
{
    StartAt(InPlay);
    Tap('S');
    const int32_t clock = StageClock;
    const int32_t hud = HudClock;
    for (int i = 0; i < 100; i++) PlayerFrame(i % 2 ? 0x1 : 0, false);
    EXPECT_EQ(StageClock, clock);
    EXPECT_EQ(HudClock, hud);
    CloseMenus();
    StartAt(InPlay);
    for (char t : std::string("SUJ")) Tap(t);
    EXPECT_EQ(ShownScreen(), QuitQuestion);
    for (char t : std::string("DJ")) Tap(t);
    EXPECT_TRUE(HeadlessQuitAsked);
}

// The assist's switches reach the run at once and are kept.
TEST_F(MenuMoves, TheAssistsSwitchesFromTheTitle)
{
    StartAt(OnTitle);
    for (char t : std::string("EUUUUUJ")) Tap(t);
    ASSERT_EQ(ShownScreen(), AssistMenu);
    for (char t : std::string("LLDJDJ")) Tap(t);
    EXPECT_EQ(CurrentRunKind, (RunKind{WholeGame, 80, true, true}));
    EXPECT_TRUE(RunIsAssisted(CurrentRunKind));
    for (char t : std::string("UJ")) Tap(t);
    EXPECT_EQ(CurrentRunKind.invincible, false) << "invincibility off again";
    Tap('X');
    EXPECT_EQ(ShownScreen(), OptionsMenu);
    std::string report;
    std::ifstream file(settings);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const PlayerSettings kept = ReadSettingsText(text, "settings.ini", report);
    EXPECT_EQ(kept.gameSpeed, 80);
    EXPECT_FALSE(kept.invincible);
    EXPECT_TRUE(kept.infiniteLives);
}

// The practice list offers the stages reached; the one chosen starts at its
// card with five lives, and when the practice is over the list is back, on
// that stage.
TEST_F(MenuMoves, APracticeFromTheListAndBackToIt)
{
    StartAt(OnTitle);
    ReachedStage = 5;
    for (char t : std::string("EUUUUJ")) Tap(t);
    ASSERT_EQ(ShownScreen(), PracticeList);
    EXPECT_EQ(Shown().row, 5) << "the furthest stage reached is chosen first";
    for (char t : std::string("RRDD")) Tap(t);
    EXPECT_EQ(Shown().row, 5) << "no stage past the furthest reached";
    for (char t : std::string("UL")) Tap(t);
    EXPECT_EQ(Shown().row, 0);
    for (char t : std::string("DJ")) Tap(t);
    EXPECT_EQ(ShownScreen(), NoMenu);
    EXPECT_EQ(SceneId, WorldIntro);
    EXPECT_EQ(CurrentRunKind.practiceStage, 4);
    EXPECT_EQ(Player.world * 4 + Player.stage, 4);
    EXPECT_EQ(Player.lives, 5);
    EXPECT_EQ(Player.form, 1);
    while (SceneId != Play) PlayerFrame(0, false);
    // As the goal's sequence ends it.
    StageCleared(Player);
    for (int i = 0; i < 3 && ShownScreen() == NoMenu; i++) PlayerFrame(0, false);
    EXPECT_EQ(SceneId, Title);
    EXPECT_EQ(ShownScreen(), PracticeList);
    EXPECT_EQ(Shown().row, 4);
    EXPECT_FALSE(RunIsPractice(CurrentRunKind));
    ReachedStage = 0;
}

// Quit to title keeps a score above the best, as GAME OVER does.
TEST_F(MenuMoves, QuitToTitleKeepsTheBestScore)
{
    const std::string file = (ThisTest().data / "SaveData.dat").string();
    StartAt(InPlay);
    TopScoreFile = file.c_str();
    Player.score = 250;
    Player.topScore = 100;
    for (char t : std::string("SDDDJ")) Tap(t);
    EXPECT_EQ(Player.topScore, 250);
    EXPECT_EQ(Player.score, 0);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    unsigned char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, in), 4u);
    std::fclose(in);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 250);
    TopScoreFile = NoScoreFile;
}

} // namespace
