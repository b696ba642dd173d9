// The menus between the game's frames: which screen is open, the presses
// they read, and what they hand the game.
#include "menus/menus.h"

#include "menus/menu_parts.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"

#include <cstdio>
#include <string>

MenuPresses Presses;
MenuLevel MenuStack[MaxMenuDepth];
int MenuDepth;
bool FromTitle;

namespace {

// The game's control bits the menus read.
constexpr uint32_t UpBit = 0x8, DownBit = 0x1, LeftBit = 0x2, RightBit = 0x4;
constexpr uint32_t JumpBit = 0x10, RunBit = 0x20, StartBit = 0x800;

// A held direction repeats after a third of a second, then every twelfth.
constexpr int RepeatAfter = 20;
constexpr int RepeatEvery = 5;

bool StartPressWanted;    // Resume, or Escape pausing the game
uint32_t Swallowed;       // keys held when the menus closed, kept from the game until let go
int Choice = NoRunChoice; // Restart stage or Quit to title, for the next game frame
int32_t Practice = -1;    // the stage chosen to practise, for the next game frame
bool ListAfterPractice;   // a practice chosen from the list: the list again once it ends
int32_t LastPractised;
bool HowToPlayOffered;
uint32_t LastHeld; // the player's controls of the last game frame

void CountPresses(uint32_t held, bool back)
{
    const bool down[MenuKeyCount] = {
        (held & UpBit) != 0,   (held & DownBit) != 0,        (held & LeftBit) != 0,  (held & RightBit) != 0,
        (held & JumpBit) != 0, (held & RunBit) != 0 || back, (held & StartBit) != 0,
    };
    for (int k = 0; k < MenuKeyCount; k++) Presses.hold[k] = down[k] ? Presses.hold[k] + 1 : 0;
}

// Keys already held when a menu opens are no press on it.
void HoldWhatIsHeld(uint32_t held)
{
    CountPresses(held, false);
    for (int32_t& h : Presses.hold)
        if (h > 0) h = 2;
}

// The game could take a start press as a pause now.
bool Pausable(const PlayerState& p)
{
    return SceneId == Play && p.paused == 0 && p.missState == Playing && p.stageClear == 0 && !InClosingRoom(p);
}

struct ScreenSteps {
    void (*update)();
    void (*draw)();
};
// By MenuScreen.
constexpr ScreenSteps Screens[] = {
    {nullptr, nullptr},
    {UpdatePauseMenu, DrawPauseMenu},
    {UpdateOptionsMenu, DrawOptionsMenu},
    {UpdateControlsMenu, DrawControlsMenu},
    {UpdateHowToPlay, DrawHowToPlay},
    {UpdateQuitQuestion, DrawQuitQuestion},
    {UpdateAssistMenu, DrawAssistMenu},
    {UpdatePracticeList, DrawPracticeList},
};

// The shown screen reads the presses; the one shown after is drawn over the
// dimmed picture.
void RunShownScreen(bool update)
{
    if (update) Screens[Shown().screen].update();
    if (!MenuOpen()) return;
    DimPicture();
    Screens[Shown().screen].draw();
}

// The first key and the first pad button of a control: "Z / A".
std::string FirstNames(int control)
{
    char keys[160], buttons[160];
    KitControlNames(control, keys, sizeof keys, buttons, sizeof buttons);
    std::string key = keys, button = buttons;
    key = key.substr(0, key.find(','));
    button = button.substr(0, button.find(','));
    return key.empty() || button.empty() ? key + button : key + " / " + button;
}

} // namespace

bool Pressed(int key)
{
    const int32_t h = Presses.hold[key];
    if (h == 1) return true;
    const bool repeats = key == MenuUp || key == MenuDown || key == MenuLeft || key == MenuRight;
    return repeats && h > RepeatAfter && (h - RepeatAfter) % RepeatEvery == 0;
}

MenuLevel& Shown() { return MenuStack[MenuDepth - 1]; }

void OpenScreen(int screen)
{
    if (MenuDepth == MaxMenuDepth) return;
    MenuStack[MenuDepth++] = {screen, 0};
}

void CloseScreen()
{
    if (MenuDepth > 0) MenuDepth--;
}

void CloseAllScreens() { MenuDepth = 0; }

bool MenuOpen() { return MenuDepth > 0; }

void ChooseRow(int count)
{
    int& row = Shown().row;
    if (Pressed(MenuUp)) row = (row + count - 1) % count;
    if (Pressed(MenuDown)) row = (row + 1) % count;
}

void AskForStartPress()
{
    CloseAllScreens();
    StartPressWanted = true;
}

void ChooseForGame(int choice)
{
    CloseAllScreens();
    Choice = choice;
}

void ChoosePractice(int32_t stage)
{
    CloseAllScreens();
    Practice = stage;
}

int32_t TakePracticeChoice()
{
    const int32_t stage = Practice;
    Practice = -1;
    if (stage >= 0) {
        ListAfterPractice = true;
        LastPractised = stage;
    }
    return stage;
}

void OfferHowToPlay() { HowToPlayOffered = true; }

void CloseMenus()
{
    CloseAllScreens();
    StartPressWanted = false;
    Swallowed = 0;
    Choice = NoRunChoice;
    Practice = -1;
    ListAfterPractice = false;
    HowToPlayOffered = false;
    Presses = MenuPresses{};
}

bool RunMenus(const PlayerState& p, const PadHoldCounters&, uint32_t held)
{
    const bool back = KitBackPressed() != 0;
    if (!MenuOpen()) {
        // Run does nothing else on the title; the line of keys offers it.
        const bool run = (held & RunBit) != 0 && !(LastHeld & RunBit);
        if (SceneId == Title && HowToPlayOffered && run) {
            HowToPlayOffered = false;
            FromTitle = true;
            HoldWhatIsHeld(held);
            OpenScreen(HowToPlayPage);
        } else if (back && SceneId == Title) {
            FromTitle = true;
            HoldWhatIsHeld(held);
            OpenScreen(OptionsMenu);
        } else {
            if (back && Pausable(p)) StartPressWanted = true;
            return false;
        }
    } else {
        CountPresses(held, back);
    }
    KitDrawKeptPicture();
    RunShownScreen(true);
    if (MenuOpen()) return true;
    // Closed in this frame: the game runs it, without the keys that closed
    // the menu.
    Swallowed = held;
    return false;
}

// A start press must reach the game as a fresh one: a frame without start
// first, when the game still counts it held.
uint32_t ControlsForGame(const PadHoldCounters& pad, uint32_t held)
{
    LastHeld = held;
    Swallowed &= held;
    uint32_t controls = held & ~Swallowed;
    if (!StartPressWanted) return controls;
    if (pad[PadStart] > 0) return controls & ~StartBit;
    StartPressWanted = false;
    return controls | StartBit;
}

int TakeMenuChoice()
{
    const int choice = Choice;
    Choice = NoRunChoice;
    return choice;
}

// The pause menu opens in the frame the game pauses, over its picture; a
// start press still on its way (Resume) lets the game go on first.
void AfterGameFrame(const PlayerState& p)
{
    // The picture a menu opening in the next frame goes over.
    KitKeepPicture();
    if (!MenuOpen() && !StartPressWanted && SceneId == Play && p.paused == 1) {
        FromTitle = false;
        HoldWhatIsHeld(LastHeld);
        OpenScreen(PauseMenu);
        RunShownScreen(false);
        return;
    }
    // A practice over, back on the title: the list again, on the stage
    // just practised, for another go at it or another stage.
    if (ListAfterPractice && SceneId == Title && !RunIsPractice(CurrentRunKind) && !MenuOpen()) {
        ListAfterPractice = false;
        FromTitle = true;
        HoldWhatIsHeld(LastHeld);
        OpenScreen(OptionsMenu);
        OpenScreen(PracticeList);
        Shown().row = LastPractised;
        RunShownScreen(false);
        return;
    }
    // The offer lasts until it is taken or the first game begins.
    if (SceneId == WorldIntro) HowToPlayOffered = false;
    if (SceneId == Title && !MenuOpen()) {
        const std::string line =
            "START: " + FirstNames(ControlJump) + ", " + FirstNames(ControlStart) + "      OPTIONS: Escape / Back";
        DrawSmall(8, 430, false, line.c_str());
        if (HowToPlayOffered) DrawSmall(8, 414, true, ("NEW HERE? HOW TO PLAY: " + FirstNames(ControlRun)).c_str());
    }
}
