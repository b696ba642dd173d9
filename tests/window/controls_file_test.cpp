// controls.ini: which lines bind which keys, which are reported and left
// out, and the real keyboard answering to the bound keys.
#include "platform/kit.h"
#include "platform/sdl/sdl_settings.h"
#include "tests/support/own_home.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Keys = std::vector<SDL_Scancode>;

Keys KeysOf(const ControlKeys& keys, int control)
{
    return Keys(keys.keys[control], keys.keys[control] + keys.count[control]);
}

TEST(ControlsFile, EachLineBindsItsKeysOrIsReportedWithItsNumber)
{
    struct Case {
        std::string line;
        int control; // the control it binds, -1 for none
        Keys keys;
        const char* report; // "" when the line is read
    } const cases[] = {
        {"jump = Space", BindJump, {SDL_SCANCODE_SPACE}, ""},
        {"  RUN=left shift , X  ", BindRun, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_X}, ""},
        {"up = Keypad 8, W, Up", BindUp, {SDL_SCANCODE_KP_8, SDL_SCANCODE_W, SDL_SCANCODE_UP}, ""},
        {"start = Return", BindStart, {SDL_SCANCODE_RETURN}, ""},
        {"# jump = Space", -1, {}, ""},
        // A comment may follow the keys; '#' and ';' also name keys of their own.
        {"right = D ; my note, with a comma", BindRight, {SDL_SCANCODE_D}, ""},
        {"run = Left Shift, X # both hands", BindRun, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_X}, ""},
        {"jump = ; ; the semicolon key", BindJump, {SDL_SCANCODE_SEMICOLON}, ""},
        {"jump = Keypad #, # # keypad hash, then hash", BindJump, {SDL_SCANCODE_KP_HASH, SDL_SCANCODE_NONUSHASH}, ""},
        {"start = Return;no space", -1, {}, "controls.ini:1: unknown key 'Return;no space'\n"},
        {"jump = # nothing before it", -1, {}, "controls.ini:1: unknown key '# nothing before it'\n"},
        {"; left = A", -1, {}, ""},
        {"   ", -1, {}, ""},
        {"jump Space", -1, {}, "controls.ini:1: expected 'control = key, key ...'\n"},
        {"fire = F", -1, {}, "controls.ini:1: unknown control 'fire' (up, down, left, right, jump, run or start)\n"},
        {"jump = Spacebar", -1, {}, "controls.ini:1: unknown key 'Spacebar'\n"},
        {"jump = Space,, Z", -1, {}, "controls.ini:1: a key name is missing\n"},
        {"jump =", -1, {}, "controls.ini:1: no key for jump\n"},
        {"left = A, B, C, D, E, F, G, H, I", -1, {}, "controls.ini:1: more than 8 keys for left\n"},
        // Bytes a terminal would act on are reported escaped; a byte-order mark starts a file.
        {"jump = \x1b[2J", -1, {}, "controls.ini:1: unknown key '\\x1b[2J'\n"},
        {"ju\x7fmp = Z",
         -1,
         {},
         "controls.ini:1: unknown control 'ju\\x7fmp' (up, down, left, right, jump, run or start)\n"},
        {"\xEF\xBB\xBF"
         "jump = Space",
         BindJump,
         {SDL_SCANCODE_SPACE},
         ""},
        // Found by the fuzzer: a NUL does not cut a name short.
        {std::string("jump\0\0 = Space", 14),
         -1,
         {},
         "controls.ini:1: unknown control 'jump\\x00\\x00' (up, down, left, right, jump, run or start)\n"},
        {std::string("jump = Space\0Z", 14), -1, {}, "controls.ini:1: unknown key 'Space\\x00Z'\n"},
    };
    for (const Case& c : cases) {
        std::string report;
        const ControlKeys keys = ReadControlsText(c.line, "controls.ini", report);
        EXPECT_EQ(report, c.report) << c.line;
        for (int control = 0; control < BoundControlCount; control++)
            EXPECT_EQ(KeysOf(keys, control), control == c.control ? c.keys : Keys{})
                << c.line << " control " << control;
    }
}

TEST(ControlsFile, LinesAddUpAndABadLineLeavesTheOthersStanding)
{
    std::string report;
    const ControlKeys keys = ReadControlsText("jump = Space\n"
                                              "run = Nothing\n"
                                              "\n"
                                              "jump = Z\r\n"
                                              "left = A, Nothing\n",
                                              "c.ini", report);
    EXPECT_EQ(report, "c.ini:2: unknown key 'Nothing'\nc.ini:5: unknown key 'Nothing'\n");
    EXPECT_EQ(KeysOf(keys, BindJump), (Keys{SDL_SCANCODE_SPACE, SDL_SCANCODE_Z}));
    EXPECT_EQ(KeysOf(keys, BindRun), Keys{});
    EXPECT_EQ(KeysOf(keys, BindLeft), Keys{});
}

// The example installed beside the game, its lines taken out of their
// comments, binds exactly the keys the game has without it.
TEST(ControlsFile, TheInstalledExampleIsTheDefaults)
{
    std::ifstream in(std::string(SOURCE_DIR) + "/desktop/controls.ini");
    ASSERT_TRUE(in);
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.rfind("# ", 0) == 0 && line.find('=') != std::string::npos) line = line.substr(2);
        text += line + "\n";
    }
    std::string report;
    const ControlKeys keys = ReadControlsText(text, "example", report);
    EXPECT_EQ(report, "");
    for (int control = 0; control < BoundControlCount; control++)
        EXPECT_EQ(KeysOf(keys, control), KeysOf(DefaultControlKeys, control)) << "control " << control;
}

class PlayerSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        UseSettingsFolder(folder.c_str());
        KitSetWindowTitle("KOBLE PIPSA settings test");
    }
    void TearDown() override { UseSettingsFolder(""); }
    void Write(const char* name, const std::string& text) const { std::ofstream(folder + "/" + name) << text; }

    static uint32_t BitsOfTap(SDL_Scancode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        KitPumpMessages();
        return KitReadPadState() & 0xFFF;
    }

    const std::string folder = ThisTest().config.string();
};

// A control named in the file loses its usual keys; a key the player gives
// one control leaves the usual keys of the others (Space starts and pauses
// unless it is given to jump).
TEST_F(PlayerSettings, BoundKeysReplaceTheDefaultsOfTheirControlOnly)
{
    struct Tap {
        SDL_Scancode key;
        uint32_t bit;
    };
    const struct {
        const char* file;
        std::vector<Tap> taps;
    } cases[] = {
        {"jump = Space, K\nstart = Return\n",
         {{SDL_SCANCODE_SPACE, 0x10},
          {SDL_SCANCODE_K, 0x10},
          {SDL_SCANCODE_Z, 0},
          {SDL_SCANCODE_RETURN, 0x800},
          {SDL_SCANCODE_W, 0},
          {SDL_SCANCODE_X, 0x20},
          {SDL_SCANCODE_LEFT, 0x2},
          {SDL_SCANCODE_KP_8, 0x8}}},
        {"jump = Space ; the big key jumps\n",
         {{SDL_SCANCODE_SPACE, 0x10}, {SDL_SCANCODE_Z, 0}, {SDL_SCANCODE_RETURN, 0x800}, {SDL_SCANCODE_W, 0x800}}},
    };
    for (const auto& c : cases) {
        Write("controls.ini", c.file);
        ASSERT_EQ(KitStart(), 0);
        for (const Tap& t : c.taps) EXPECT_EQ(BitsOfTap(t.key), t.bit) << c.file << SDL_GetScancodeName(t.key);
        KitShutdown();
    }
}

// Mappings of SDL's own variable are SDL's from the start; those of the
// file beside controls.ini come with their pad (tests/fault).
TEST_F(PlayerSettings, ControllerMappingsComeFromTheVariable)
{
    const char* fromVariable = "03000000cccc0000dddd000000000000";
    const std::string buttons = "a:b0,b:b1,start:b7,leftx:a0,lefty:a1,platform:Linux,";
    setenv("SDL_GAMECONTROLLERCONFIG", (std::string(fromVariable) + ",Variable Pad," + buttons).c_str(), 1);
    ASSERT_EQ(KitStart(), 0);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(fromVariable));
    EXPECT_NE(mapping, nullptr) << fromVariable;
    SDL_free(mapping);
    KitShutdown();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

} // namespace
