// window.ini: what the game makes of the file, and the real window opening
// as it was left and leaving it as it was closed.
#include "platform/kit.h"
#include "platform/picture_area.h"
#include "platform/sdl/sdl_settings.h"
#include "tests/support/own_home.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks how window settings travel between window.ini and the real window, on SDL's dummy video
// and audio drivers. The parsing test writes texts to the file and reads them straight back with
// ReadWindowSettings. The window tests first point the kit at the test's own folder, store a file,
// run KitStart and KitShutdown, then look at the window's flags or size, or at what the file holds
// afterwards. The folder has to be chosen before KitStart, and the file read only after
// KitShutdown.
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        file = folder + "/window.ini";
        KitSetWindowTitle("KOBLE PIPSA window test");
    }
    void TearDown() override
    {
        // The folder and the full screen request are kept outside the fixture, so without this
        // they would carry over into the next test run in the same process.
        UseSettingsFolder("");
        StartFullScreen(false);
    }
    // Opening truncates the old text, and the temporary stream closes at the end of the statement,
    // so the whole text is in the file before the next call reads it.
    void Store(const std::string& text) const { std::ofstream(file) << text; }

    // The game's one window, found among SDL's window numbers.
    static SDL_Window* TheWindow()
    {
        for (Uint32 id = 1; id < 256; id++)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }

    const std::string folder = ThisTest().config.string();
    std::string file;
};

TEST_F(WindowSettingsTest, AMissingOrBrokenFileGivesTheDefaults)
{
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        bool fullscreen;
        int width, height;
        bool fill = false;
    } const cases[] = {
        {"no file", nullptr, false, 512, 448},
        {"as written", "# KOBLE PIPSA\nfullscreen = 1\nwidth = 1024\nheight = 896\nfill = 1\n", true, 1024, 896, true},
        {"without spaces", "width=800\nheight=600\n", false, 800, 600},
        {"one line", "fullscreen = 1\n", true, 512, 448},
        {"a stray line", "fullscreen = 1\nwidth = 1024\nbanana\n", false, 512, 448},
        {"too small", "width = 10\nheight = 896\n", false, 512, 448},
        {"not a number", "width = wide\n", false, 512, 448},
        {"trailing rubbish", "width = 1024x\n", false, 512, 448},
        {"fullscreen is 0 or 1", "fullscreen = 2\n", false, 512, 448},
        {"fill is 0 or 1", "fill = 2\nwidth = 800\n", false, 512, 448},
        {"empty", "", false, 512, 448},
    };
    for (const Case& c : cases) {
        // Without this the "no file" row, whose text is null, could read a file left by another
        // row.
        fs::remove(file);
        if (c.text) Store(c.text);
        // One bad line costs the good ones too: with "banana" after fullscreen = 1 and width =
        // 1024, the expected result is still windowed, 512 by 448.
        const WindowSettings s = ReadWindowSettings(file);
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.name;
        EXPECT_EQ(s.width, c.width) << c.name;
        EXPECT_EQ(s.height, c.height) << c.name;
        EXPECT_EQ(s.fill, c.fill) << c.name;
    }
}

TEST_F(WindowSettingsTest, TheWindowOpensAsItWasLeftAndIsRememberedAsItCloses)
{
    UseSettingsFolder(folder.c_str());
    Store("fullscreen = 0\nwidth = 800\nheight = 700\n");
    ASSERT_EQ(KitStart(), 0);
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 700);
    // Both numbers differ from the stored 800 by 700, so reading 960 and 720 back shows that
    // closing rewrote the file.
    SDL_SetWindowSize(window, 960, 720);
    KitPumpMessages();
    KitShutdown();
    EXPECT_EQ(ReadWindowSettings(file).width, 960);
    EXPECT_EQ(ReadWindowSettings(file).height, 720);
    EXPECT_FALSE(ReadWindowSettings(file).fullscreen);

    // Full screen: remembered with the size it had as a window.
    Store("fullscreen = 1\nwidth = 800\nheight = 700\n");
    ASSERT_EQ(KitStart(), 0);
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    KitPumpMessages();
    KitShutdown();
    const WindowSettings full = ReadWindowSettings(file);
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, 800);
    EXPECT_EQ(full.height, 700);

    // Switched off again: the window comes back at the size it had.
    ASSERT_EQ(KitStart(), 0);
    // Nothing was stored before this start, so it works from the file the last shutdown left: full
    // screen, 800 by 700.
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&f11);
    KitPumpMessages();
    // SDL's desktop full screen flag contains this bit, so its absence rules out both kinds of
    // full screen.
    EXPECT_FALSE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN);
    KitShutdown();
    EXPECT_FALSE(ReadWindowSettings(file).fullscreen);
    EXPECT_EQ(ReadWindowSettings(file).width, 800);
}

TEST_F(WindowSettingsTest, TheScalingAskedForWinsOverTheFileAndIsRemembered)
{
    UseSettingsFolder(folder.c_str());
    struct Case {
        const char* file;
        int asked;
        bool fill;
    } const cases[] = {
        {"fill = 1\n", AsRemembered, true},
        {"fill = 0\n", AsRemembered, false},
        {"fill = 0\n", ScaleFill, true},
        {"fill = 1\n", ScaleWhole, false},
    };
    for (const Case& c : cases) {
        // Stored anew for each row, because the shutdown of the row before has left its own
        // outcome in the file.
        Store(c.file);
        StartScaling(c.asked);
        ASSERT_EQ(KitStart(), 0);
        KitShutdown();
        EXPECT_EQ(ReadWindowSettings(file).fill, c.fill) << c.file << " asked " << c.asked;
    }
    // TearDown does not reset the scaling, so the last row's ScaleWhole has to be taken back here.
    StartScaling(AsRemembered);
}

TEST_F(WindowSettingsTest, StartingFullScreenWinsOverTheFile)
{
    UseSettingsFolder(folder.c_str());
    Store("fullscreen = 0\n");
    StartFullScreen(true);
    ASSERT_EQ(KitStart(), 0);
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    KitShutdown();
}

TEST_F(WindowSettingsTest, WithoutASettingsFolderNothingIsWritten)
{
    ASSERT_EQ(KitStart(), 0);
    KitShutdown();
    // The fixture only names window.ini and this test never calls Store, so any entry found here
    // would come from the kit.
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
