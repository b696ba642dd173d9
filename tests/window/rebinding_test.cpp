// The controls screen's side in the real kit: keys and pad buttons bound by
// pressing them, a key taken from another control moved, Escape and Back
// cancelling, the readable names, and the bindings kept for the next start
// in controls.ini (a player's own lines and comments kept) and pad.ini.
#include "platform/kit.h"
#include "platform/sdl/sdl_settings.h"
#include "tests/support/own_home.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// KitControlNames fills both lists in one call, and this returns one of them. The return type is a
// std::string, so the text is copied out before the two local buffers go.
std::string Names(int control, bool keys)
{
    char k[200], b[200];
    KitControlNames(control, k, sizeof k, b, sizeof b);
    return keys ? k : b;
}

// Each test gets a kit started afresh on its own settings folder. The drivers, the background hint
// and the folder are set before KitStart, since SDL reads its environment when it starts up and
// the kit needs the folder to find its files.
class Rebinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL drops joystick events while no window of the program has the focus, and a dummy
        // window can't be counted on to have it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        UseSettingsFolder(folder.c_str());
        KitSetWindowTitle("KOBLE PIPSA rebinding test");
        // When this fails, googletest skips the test's body but still runs TearDown.
        ASSERT_EQ(KitStart(), 0);
    }
    void TearDown() override
    {
        KitShutdown();
        UseSettingsFolder("");
    }

    // Both events are queued before the single pump, so the key is already up again when the kit
    // has handled them. The scancode set for the press is still in the event for the release.
    static void Tap(SDL_Scancode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        KitPumpMessages();
    }
    // The first read is dropped, so that bits left by an earlier tap are not counted. By the
    // second read the key is up again: a bit seen there means the kit held on to a tap shorter
    // than a frame.
    static uint32_t BitsOfTap(SDL_Scancode key)
    {
        KitReadPadState();
        Tap(key);
        return KitReadPadState() & 0xFFF;
    }
    // A file that can't be opened reads as empty text, so a search in it fails the expectation
    // instead of stopping the test.
    std::string Slurp(const char* name) const
    {
        std::ifstream in(folder + "/" + name);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    void Restart()
    {
        KitShutdown();
        ASSERT_EQ(KitStart(), 0);
    }

    // A member rather than a local of SetUp, so the pointer given to UseSettingsFolder stays good
    // through the whole test and TearDown.
    const std::string folder = ThisTest().config.string() + "/koble-pipsa";
};

TEST_F(Rebinding, TheUsualControlsHaveReadableNames)
{
    const struct {
        int control;
        const char* keys;
        const char* buttons;
    } cases[] = {
        {ControlUp, "Up, Keypad 8", "D-pad Up"},
        {ControlLeft, "Left, Keypad 4", "D-pad Left"},
        {ControlJump, "Z", "A"},
        {ControlRun, "X", "B"},
        {ControlStart, "W, Return, Keypad Enter, Space", "Start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(c.control, true), c.keys) << c.control;
        EXPECT_EQ(Names(c.control, false), c.buttons) << c.control;
    }
}

// Space is start's: given to jump, it moves, and start takes Z, jump's key.
TEST_F(Rebinding, AKeyPressedIsBoundAndOneTakenFromAnotherControlMoves)
{
    // The cases run in order on one kit and build on each other: Left Shift stays on run while
    // Space is given to jump.
    const struct {
        const char* name;
        int control;
        SDL_Scancode key;
        int result, movedFrom;
        const char* keysAfter;
        const char* otherAfter; // the control it moved from, "" for none
    } cases[] = {
        {"a free key", ControlRun, SDL_SCANCODE_LSHIFT, KitBindDone, -1, "Left Shift", ""},
        {"start's Space", ControlJump, SDL_SCANCODE_SPACE, KitBindDone, ControlStart, "Space",
         "W, Return, Keypad Enter, Z"},
        {"Escape cancels", ControlUp, SDL_SCANCODE_ESCAPE, KitBindCancelled, -1, "Up, Keypad 8", ""},
    };
    for (const auto& c : cases) {
        KitListenForBinding(c.control);
        // Neither -1 nor a control, so finding -1 later shows that the kit wrote it.
        int movedFrom = -2;
        char name[64];
        EXPECT_EQ(KitBindingResult(&movedFrom, name, sizeof name), KitBindWaiting) << c.name;
        Tap(c.key);
        EXPECT_EQ(KitBindingResult(&movedFrom, name, sizeof name), c.result) << c.name;
        // Checked before the next call, which is handed the same variable.
        EXPECT_EQ(movedFrom, c.movedFrom) << c.name;
        EXPECT_EQ(KitBindingResult(&movedFrom, name, sizeof name), KitBindIdle) << c.name << ": said once";
        EXPECT_EQ(Names(c.control, true), c.keysAfter) << c.name;
        if (c.movedFrom >= 0) {
            EXPECT_EQ(Names(c.movedFrom, true), c.otherAfter) << c.name;
        }
    }
    // The keyboard answers to the new keys at once.
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_SPACE), 0x10u);
    // Z gave jump's 0x10 before the swap and now gives start's 0x800. X, replaced by Left Shift on
    // run, gives nothing.
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_Z), 0x800u);
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_LSHIFT), 0x20u);
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_X), 0u);
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_ESCAPE), 0u);
}

TEST_F(Rebinding, KeptForTheNextStartAndResetToDefaults)
{
    // The result is never asked for here: the binding has to take hold from the key press alone.
    KitListenForBinding(ControlJump);
    Tap(SDL_SCANCODE_SPACE);
    ASSERT_EQ(KitSaveControls(), 0);
    Restart();
    EXPECT_EQ(Names(ControlJump, true), "Space");
    EXPECT_EQ(Names(ControlStart, true), "W, Return, Keypad Enter, Z");
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_SPACE), 0x10u);
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_Z), 0x800u);
    KitResetControls();
    EXPECT_EQ(BitsOfTap(SDL_SCANCODE_Z), 0x10u);
    // Saved again after the reset, so the restart shows the defaults taking the place of the Space
    // binding saved above.
    ASSERT_EQ(KitSaveControls(), 0);
    Restart();
    // The expected text is built from the default table, with a comma before every key but the
    // first: start's four keys give "W, Return, Keypad Enter, Space".
    for (int c = 0; c < ControlCount; c++) {
        std::string keys;
        for (int k = 0; k < DefaultControlKeys.count[c]; k++)
            keys += std::string(k ? ", " : "") + SDL_GetScancodeName(DefaultControlKeys.keys[c][k]);
        EXPECT_EQ(Names(c, true), keys) << c;
    }
}

TEST_F(Rebinding, APadButtonPressedIsBoundKeptInPadIniAndBackCancels)
{
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    // Lets the kit take in the new pad before a button on it is pressed.
    KitPumpMessages();
    // Setting a virtual button only stores its state; SDL makes the event at the next update.
    // Without a pump after each change, a press and its release would cancel out unseen.
    auto press = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
        KitPumpMessages();
    };
    // Unlike BitsOfTap, this reads while the button is still down and lets go afterwards.
    auto bitsHeld = [&](SDL_GameControllerButton b) {
        KitReadPadState();
        press(b, true);
        const uint32_t bits = KitReadPadState() & 0xFFF;
        press(b, false);
        return bits;
    };
    KitListenForBinding(ControlRun);
    press(SDL_CONTROLLER_BUTTON_X, true);
    press(SDL_CONTROLLER_BUTTON_X, false);
    int movedFrom = -2;
    char name[64];
    EXPECT_EQ(KitBindingResult(&movedFrom, name, sizeof name), KitBindDone);
    EXPECT_STREQ(name, "X");
    EXPECT_EQ(Names(ControlRun, false), "X");
    EXPECT_EQ(bitsHeld(SDL_CONTROLLER_BUTTON_X), 0x20u);
    // B was run's usual button; binding X replaced it rather than adding to it.
    EXPECT_EQ(bitsHeld(SDL_CONTROLLER_BUTTON_B), 0u);
    // The pad's Back cancels and binds nothing.
    KitListenForBinding(ControlJump);
    press(SDL_CONTROLLER_BUTTON_BACK, true);
    press(SDL_CONTROLLER_BUTTON_BACK, false);
    EXPECT_EQ(KitBindingResult(&movedFrom, name, sizeof name), KitBindCancelled);
    EXPECT_EQ(Names(ControlJump, false), "A");
    ASSERT_EQ(KitSaveControls(), 0);
    // The newlines on both sides match the whole line, so "run = X, B" would not pass.
    EXPECT_NE(Slurp("pad.ini").find("\nrun = X\n"), std::string::npos) << Slurp("pad.ini");
    // The pad is gone before the restart, so the names checked after it must come back with no pad
    // attached.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Restart();
    EXPECT_EQ(Names(ControlRun, false), "X");
    EXPECT_EQ(Names(ControlJump, false), "A");
}

// A player's own file: comments, and each line of a control whose keys did
// not change, stay as written; a changed control's line is written anew.
TEST(ControlsWriter, AHandWrittenFileKeepsWhatStillHolds)
{
    // EffectiveKeys fills in the usual keys of controls the text doesn't name, less those given
    // away: "jump = Space" leaves start with W, Return and Keypad Enter. The report is dropped, as
    // one case holds an unreadable line on purpose.
    auto keysFrom = [](const std::string& text) {
        std::string report;
        return EffectiveKeys(ReadControlsText(text, "f", report));
    };
    struct Case {
        const char* name;
        std::string old;
        std::string change; // a controls.ini line giving the new keys of one control
        std::string want;
    } const cases[] = {
        {"no file: every control that differs", "", "jump = Space",
         "# KOBLE PIPSA: the keys of the seven controls, as the controls screen keeps them.\njump = Space\nstart = W, "
         "Return, Keypad Enter\n"},
        {"comments and an unchanged line kept",
         "# my keys\njump = Space # the big one\n\n; running\nrun = Left Shift\n", "run = Right Shift",
         "# my keys\njump = Space # the big one\n\n; running\nrun = Right Shift\n"},
        {"a control on two lines becomes one", "left = A\nleft = Left\n# end\n", "left = Q", "left = Q\n# end\n"},
        {"a line the game could not read is kept", "jump = Spacebar\nrun = X\n", "run = C",
         "jump = Spacebar\nrun = C\n"},
    };
    for (const Case& c : cases) {
        ControlKeys keys = keysFrom(c.old);
        const ControlKeys changed = keysFrom(c.change);
        std::string report;
        // After EffectiveKeys every control may have keys, so only this plain reading tells which
        // control the change names.
        const ControlKeys named = ReadControlsText(c.change, "f", report);
        // Only the named control is copied over the old file's keys. For "left = Q" over "left =
        // A" and "left = Left", left goes from two keys to one and the others stay. With no old
        // file this alone would leave Space on both jump and start.
        for (int control = 0; control < BoundControlCount; control++)
            if (named.count[control] > 0) {
                keys.count[control] = changed.count[control];
                for (int k = 0; k < changed.count[control]; k++) keys.keys[control][k] = changed.keys[control][k];
            }
        // What the screen hands the writer has no key twice.
        if (c.old.empty()) keys = changed;
        // The old text goes in with the keys, since comments and unreadable lines such as "jump =
        // Spacebar" exist only there.
        const std::string written = WriteControlsText(c.old, keys);
        EXPECT_EQ(written, c.want) << c.name;
        // And the written file gives the keys back.
        const ControlKeys back = keysFrom(written);
        for (int control = 0; control < BoundControlCount; control++) {
            EXPECT_EQ(back.count[control], keys.count[control]) << c.name << " control " << control;
            // Stops at the shorter list: a difference in count is reported above, and slots past a
            // count mean nothing.
            for (int k = 0; k < keys.count[control] && k < back.count[control]; k++)
                EXPECT_EQ(back.keys[control][k], keys.keys[control][k]) << c.name << " control " << control;
        }
    }
}

} // namespace
