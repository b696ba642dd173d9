// The player's settings files as a shared or hand-edited file leaves them:
// a window bigger than any display, and two copies writing at once.
#include "platform/sdl/sdl_settings.h"
#include "tests/fault/run_game.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The usable area of the display SDL's dummy driver pretends to have.
SDL_Rect DummyDisplay()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Rect usable{0, 0, 0, 0};
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

// A window.ini asking for more than the display holds opens a window the
// display can show, and is written back so.
TEST(SettingsFaults, AWindowBiggerThanTheDisplayIsCutToItWhenReadAndWhenSaved)
{
    const SDL_Rect display = DummyDisplay();
    ASSERT_GT(display.w, 0);
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"16384 square", 16384, 16384}, {"too wide", 16384, 448}, {"too tall", 512, 9000}};
    for (const auto& c : cases) {
        const fs::path folder = GameFolder("window-size");
        fs::create_directories(folder / "config/koble-pipsa");
        const fs::path ini = folder / "config/koble-pipsa/window.ini";
        WriteAll(ini, "fullscreen = 0\nwidth = " + std::to_string(c.width) + "\nheight = " + std::to_string(c.height) +
                          "\n");
        Launch l{{(folder / "koble-pipsa").string()},
                 folder,
                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + folder.string(),
                  "XDG_CONFIG_HOME=" + (folder / "config").string()},
                 {},
                 false,
                 folder / "stderr.txt"};
        const pid_t game = Start(l);
        EXPECT_TRUE(StaysUp(game, 1.5)) << c.name << ": " << ReadAll(l.errors);
        kill(game, SIGTERM);
        EXPECT_EQ(WaitFor(game, 10), 0) << c.name;
        const WindowSettings saved = ReadWindowSettings(ini.string());
        EXPECT_EQ(saved.width, std::min(c.width, display.w)) << c.name << ": " << ReadAll(ini);
        EXPECT_EQ(saved.height, std::min(c.height, display.h)) << c.name << ": " << ReadAll(ini);
        fs::remove_all(folder);
    }
}

// Two copies closing at once each write window.ini whole, and neither trips
// over a half-made file of the other's.
TEST(SettingsFaults, TwoCopiesWritingWindowIniAtOnceBothSucceed)
{
    const fs::path folder = FreshFolder("window-twice");
    const std::string ini = (folder / "window.ini").string();
    pid_t writers[2];
    for (int w = 0; w < 2; w++) {
        writers[w] = fork();
        if (writers[w] == 0) {
            for (int i = 0; i < 300; i++)
                if (!WriteWindowSettings(ini, {false, 600 + w, 500 + i})) _exit(1);
            _exit(0);
        }
    }
    for (pid_t w : writers) EXPECT_EQ(WaitFor(w, 60), 0) << "a write failed while the other copy wrote";
    const WindowSettings last = ReadWindowSettings(ini);
    EXPECT_TRUE(last.width == 600 || last.width == 601) << ReadAll(ini);
    EXPECT_EQ(last.height, 799) << ReadAll(ini);
    EXPECT_FALSE(HoldsLeftover(folder));
    fs::remove_all(folder);
}

// A window.ini that is a link (a player keeping the file elsewhere, in a
// folder of settings they share between machines): the file it names is
// written, through a link to a link, and the links stay.
TEST(SettingsFaults, ALinkedWindowIniWritesTheFileItNames)
{
    const fs::path folder = FreshFolder("window-linked");
    fs::create_directories(folder / "kept/away");
    const fs::path real = folder / "kept/away/window.ini";
    fs::create_symlink("away/window.ini", folder / "kept/link.ini");
    fs::create_symlink(folder / "kept/link.ini", folder / "window.ini");
    std::ofstream(real) << "width = 700\nheight = 600\n";
    ASSERT_TRUE(WriteWindowSettings((folder / "window.ini").string(), {false, 800, 700}));
    EXPECT_TRUE(fs::is_symlink(folder / "window.ini"));
    EXPECT_TRUE(fs::is_symlink(folder / "kept/link.ini"));
    EXPECT_EQ(ReadWindowSettings(real.string()).width, 800) << ReadAll(real);
    EXPECT_FALSE(HoldsLeftover(folder / "kept/away"));
    fs::remove_all(folder);
}

// The folders made for a settings file are the player's alone, as the XDG
// rule asks of its base folders (~/.config and the like) when they are missing.
TEST(SettingsFaults, FoldersMadeForWindowIniAreThePlayersAlone)
{
    const fs::path folder = FreshFolder("window-folders");
    ASSERT_TRUE(WriteWindowSettings((folder / "config/koble-pipsa/window.ini").string(), {false, 800, 700}));
    for (const fs::path& made : {folder / "config", folder / "config/koble-pipsa"})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    fs::remove_all(folder);
}

} // namespace
