// settings.ini: every value the game takes, every one it refuses (and says
// so, the default kept), the file written whole and read back, and what the
// settings change: the shake's share of the picture, never the game.
#include "app/player_settings.h"
#include "stage/stage_globals.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the settings from text to screen: the reader's values and messages, the writer's text
// read back, the file on disk, and the drawn shake. The text tests pass strings straight to
// ReadSettingsText and touch no file. The file tests share the globals SettingsFile and Settings,
// which their fixture points at a folder of the test's own and resets afterwards. Slurp gives a
// file's bytes unchanged, or an empty string if it cannot be opened.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are there for the next read. It makes no folder, so tests create that
// first.
void Store(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(SettingsText, ReadsEveryValueAndRefusesWhatItCannotTake)
{
    struct Case {
        const char* name;
        const char* text;
        // Filled by position, so the rows depend on the order of the members in PlayerSettings:
        // the two volumes, scale, shake, scaleNamed, timer, ghost, speed, the two assist switches,
        // then livesplit. Members left out take their defaults, and {} means all defaults.
        PlayerSettings want;
        const char* report; // "" for none
    } const cases[] = {
        {"empty", "", {}, ""},
        {"every value",
         "music_volume = 0\nsound_volume = 7\nscale = fill\nshake = off\n",
         {0, 7, ScaleChoiceFill, ShakeOff, true},
         ""},
        {"spaces, comments, a byte-order mark and Windows line ends",
         "\xEF\xBB\xBF# mine\r\n ; also mine\r\n  music_volume=5  \r\nshake =reduced\r\n",
         {5, 10, ScaleChoiceAuto, ShakeReduced, false},
         ""},
        {"whole pixels", "scale = whole\n", {10, 10, ScaleChoiceWhole, ShakeFull, true}, ""},
        {"a volume above 10",
         "music_volume = 11\nsound_volume = 3\n",
         {10, 3, ScaleChoiceAuto, ShakeFull, false},
         "f:1: '11' is no volume from 0 to 10, 10 taken\n"},
        {"a negative volume", "sound_volume = -1\n", {}, "f:1: '-1' is no volume from 0 to 10, 10 taken\n"},
        {"a volume in words", "sound_volume = loud\n", {}, "f:1: 'loud' is no volume from 0 to 10, 10 taken\n"},
        {"an empty volume", "music_volume =\n", {}, "f:1: '' is no volume from 0 to 10, 10 taken\n"},
        {"a scale in capitals", "scale = FILL\n", {}, "f:1: scale 'FILL' is not auto, whole or fill, auto taken\n"},
        {"an unknown shake", "shake = some\n", {}, "f:1: shake 'some' is not full, reduced or off, full taken\n"},
        {"an unknown name", "volume = 3\n", {}, "f:1: unknown setting 'volume'\n"},
        {"no equals sign", "music_volume 3\n", {}, "f:1: expected 'name = value'\n"},
        {"a control character shown as ?",
         "shake = \x1b[2J\n",
         {},
         "f:1: shake '?[2J' is not full, reduced or off, full taken\n"},
        {"the timer shown, the ghost not",
         "timer = on\nghost = off\n",
         {10, 10, ScaleChoiceAuto, ShakeFull, false, true, false},
         ""},
        {"the ghost shown", "ghost = on\n", {10, 10, ScaleChoiceAuto, ShakeFull, false, false, true}, ""},
        {"a timer in other words", "timer = yes\n", {}, "f:1: timer 'yes' is not on or off, off taken\n"},
        {"a split timer",
         "livesplit = 127.0.0.1:16834\n",
         {10, 10, 0, 0, false, false, false, 100, false, false, "127.0.0.1:16834"},
         ""},
        {"a split timer at an IPv6 address",
         "livesplit = [::1]:16834\n",
         {10, 10, 0, 0, false, false, false, 100, false, false, "[::1]:16834"},
         ""},
        {"no split timer", "livesplit =\n", {}, ""},
        {"a split timer without its port",
         "livesplit = 127.0.0.1\n",
         {},
         "f:1: livesplit '127.0.0.1' is not HOST:PORT, none taken\n"},
        {"a split timer's port too high",
         "livesplit = localhost:65536\n",
         {},
         "f:1: livesplit 'localhost:65536' is not HOST:PORT, none taken\n"},
        {"a broken line keeps the earlier good one",
         "music_volume = 4\nmusic_volume = 40\n",
         {4, 10, ScaleChoiceAuto, ShakeFull, false},
         "f:2: '40' is no volume from 0 to 10, 10 taken\n"},
    };
    for (const Case& c : cases) {
        std::string report;
        // "f" stands in for the file's name, which heads each message together with the line
        // number, as in "f:1:".
        const PlayerSettings s = ReadSettingsText(c.text, "f", report);
        EXPECT_EQ(s.musicVolume, c.want.musicVolume) << c.name;
        EXPECT_EQ(s.soundVolume, c.want.soundVolume) << c.name;
        EXPECT_EQ(s.scale, c.want.scale) << c.name;
        EXPECT_EQ(s.shake, c.want.shake) << c.name;
        // Tells a scale that was chosen from one that was merely left at its default: "scale =
        // fill" sets it, and a text with no scale line leaves it false.
        EXPECT_EQ(s.scaleNamed, c.want.scaleNamed) << c.name;
        EXPECT_EQ(s.showTimer, c.want.showTimer) << c.name;
        EXPECT_EQ(s.showGhost, c.want.showGhost) << c.name;
        EXPECT_EQ(s.livesplit, c.want.livesplit) << c.name;
        // Compared whole, so a missing message, a second one or a wrong line number fails the row.
        EXPECT_EQ(report, c.report) << c.name;
    }
}

TEST(SettingsText, EveryChoiceWrittenReadsBackTheSame)
{
    for (int volume = 0; volume <= MaxVolume; volume++)
        for (int scale = 0; scale < ScaleChoiceCount; scale++)
            for (int shake = 0; shake < ShakeChoiceCount; shake++) {
                // The two volumes mirror each other, 3 beside 7 for example, so a writer or reader
                // that swapped them would be caught. The timer is on for even shake choices and
                // the ghost for odd volumes, which gives both switches both values.
                PlayerSettings written{volume, MaxVolume - volume, scale, shake, true, shake % 2 == 0, volume % 2 == 1};
                // Volumes 0, 3, 6 and 9 go without a split timer, so the empty address has to
                // survive the round trip too.
                written.livesplit = volume % 3 ? "127.0.0.1:16834" : "";
                std::string report;
                const PlayerSettings read = ReadSettingsText(SettingsText(written), "f", report);
                // An empty report means the reader accepted each line the writer produced.
                EXPECT_EQ(report, "");
                EXPECT_EQ(read.musicVolume, written.musicVolume);
                EXPECT_EQ(read.soundVolume, written.soundVolume);
                EXPECT_EQ(read.scale, scale);
                EXPECT_EQ(read.shake, shake);
                EXPECT_EQ(read.showTimer, written.showTimer);
                EXPECT_EQ(read.showGhost, written.showGhost);
                EXPECT_EQ(read.livesplit, written.livesplit);
            }
}

// The assist's switches: read, refused with the switch left off, and every
// speed written reads back.
TEST(SettingsText, TheAssistsSwitches)
{
    // Only the assist's values are compared here; the tests above leave them out. A new assist
    // setting needs a member here and a check in both loops below.
    const struct {
        const char* text;
        int speed;
        bool invincible, infiniteLives;
        const char* report;
    } cases[] = {
        {"game_speed = 70\ninvincible = on\ninfinite_lives = on\n", 70, true, true, ""},
        {"game_speed = 50\n", 50, false, false, ""},
        {"invincible = off\ninfinite_lives = on\n", 100, false, true, ""},
        {"game_speed = 45\n", 100, false, false, "f:1: game_speed '45' is not 50 to 100 in steps of 10, 100 taken\n"},
        {"game_speed = 120\n", 100, false, false, "f:1: game_speed '120' is not 50 to 100 in steps of 10, 100 taken\n"},
        {"game_speed = slow\n", 100, false, false,
         "f:1: game_speed 'slow' is not 50 to 100 in steps of 10, 100 taken\n"},
        {"game_speed = 0070\n", 100, false, false,
         "f:1: game_speed '0070' is not 50 to 100 in steps of 10, 100 taken\n"},
        {"invincible = yes\n", 100, false, false, "f:1: invincible 'yes' is not on or off, off taken\n"},
    };
    // The speeds fail for different reasons: 45 is too low and off the steps, 120 is on a step but
    // too high, and 0070 is refused although its number would be 70, so the way it is written
    // counts as well.
    for (const auto& c : cases) {
        std::string report;
        const PlayerSettings s = ReadSettingsText(c.text, "f", report);
        EXPECT_EQ(s.gameSpeed, c.speed) << c.text;
        EXPECT_EQ(s.invincible, c.invincible) << c.text;
        EXPECT_EQ(s.infiniteLives, c.infiniteLives) << c.text;
        EXPECT_EQ(report, c.report) << c.text;
    }
    // The switches take turns: invincible is on at 60, 80 and 100, infinite lives at 50, 70 and
    // 90. Exactly one is on each time, so mixing them up would show.
    for (int speed = 50; speed <= 100; speed += 10) {
        PlayerSettings written;
        written.gameSpeed = speed;
        written.invincible = speed % 20 == 0;
        written.infiniteLives = speed % 20 != 0;
        std::string report;
        const PlayerSettings read = ReadSettingsText(SettingsText(written), "f", report);
        EXPECT_EQ(report, "");
        EXPECT_EQ(read.gameSpeed, speed);
        EXPECT_EQ(read.invincible, written.invincible);
        EXPECT_EQ(read.infiniteLives, written.infiniteLives);
    }
}

// Gives each test a settings path of its own. SettingsFile and Settings are globals that outlive
// the fixture, so TearDown resets both; otherwise the next test would start with this one's
// choices.
class SettingsFileTest : public testing::Test {
protected:
    // Must stay declared before file, which is built from it: members are initialised in the order
    // of their declaration.
    fs::path folder = ThisTest().config / "koble-pipsa";
    std::string file = (folder / "settings.ini").string();
    void SetUp() override { SettingsFile = file.c_str(); }
    void TearDown() override
    {
        SettingsFile = "";
        Settings = PlayerSettings{};
    }
};

TEST_F(SettingsFileTest, WrittenWholeInAFolderMadeForItAndReadBackOnTheNextStart)
{
    // The folder must be missing at the start, or the test would not show that WriteSettings makes
    // it.
    ASSERT_FALSE(fs::exists(folder));
    // The values compared after reading differ from the defaults, so a read that did nothing could
    // not pass.
    Settings = {3, 0, ScaleChoiceWhole, ShakeReduced, true};
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(Slurp(file), SettingsText(Settings));
    // Nothing left beside it: the new bytes were renamed over the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // Wiped in between, so that the values checked below can only have come from the file.
    Settings = PlayerSettings{};
    ReadSettings();
    EXPECT_EQ(Settings.musicVolume, 3);
    EXPECT_EQ(Settings.soundVolume, 0);
    EXPECT_EQ(Settings.scale, ScaleChoiceWhole);
    EXPECT_EQ(Settings.shake, ShakeReduced);
}

TEST_F(SettingsFileTest, ABrokenFileGivesTheDefaultsAndSaysWhy)
{
    fs::create_directories(folder);
    struct Case {
        const char* name;
        // The second row holds 70 << 10 = 71680 bytes, just past the limit of 64 KiB, which is
        // 65536.
        std::string bytes;
        const char* said;
    } const cases[] = {
        {"a value edited by hand", "music_volume = 12\nshake = off\n", "'12' is no volume from 0 to 10, 10 taken"},
        {"far too big", std::string(70 << 10, 'x'), "larger than 64 KiB, the default settings taken"},
    };
    for (const Case& c : cases) {
        Store(file, c.bytes);
        // Each capture has to be ended by GetCapturedStderr before another begins, so it opens and
        // closes within one pass of the loop.
        testing::internal::CaptureStderr();
        ReadSettings();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        // The message must also name the file, so that a player knows which one to mend.
        EXPECT_NE(said.find(file), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(Settings.musicVolume, 10) << c.name;
    }
    // The file goes first because a folder now takes its name. A folder at that path exists but
    // cannot be read as a file, which is the failure wanted here.
    fs::remove(file);
    fs::create_directory(file);
    testing::internal::CaptureStderr();
    ReadSettings();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
    // The first row's file asked for shake off; finding it full shows that nothing of that lingers
    // after a failed read.
    EXPECT_EQ(Settings.shake, ShakeFull);
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsSaidAndTheOldOneStays)
{
    fs::create_directories(folder);
    Store(file, "music_volume = 2\n");
    // A folder where the new file would be put beside the old one.
    SettingsFile = "/proc/koble-pipsa-settings.ini";
    testing::internal::CaptureStderr();
    // On Linux, /proc takes no new files even from root, so the write fails whoever runs the
    // tests. WriteSettings has to tell it twice: by its result and on stderr.
    EXPECT_FALSE(WriteSettings());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep the settings in /proc/"), std::string::npos);
    EXPECT_EQ(Slurp(file), "music_volume = 2\n");
}

// The shake's share of the picture: the drawing moves by it, the shake
// itself (its offset, which the game's state holds) never changes.
TEST_F(SettingsFileTest, TheShakeSettingMovesOnlyTheDrawing)
{
    struct Case {
        int shake;
        // Full shows the whole offset, reduced half of it and off none. The sign is kept, so -8
        // becomes -4 when reduced.
        int shown[3]; // drawn offsets for QuakeOffset 8, 16, -8
    } const cases[] = {
        {ShakeFull, {8, 16, -8}},
        {ShakeReduced, {4, 8, -4}},
        {ShakeOff, {0, 0, 0}},
    };
    const int32_t scrollY = ScrollY;
    for (const Case& c : cases) {
        Settings.shake = c.shake;
        // Each choice is applied before ScreenY is asked, so the check covers the way from the
        // setting to the drawing.
        ApplySettings();
        const int offsets[3] = {8, 16, -8};
        for (int i = 0; i < 3; i++) {
            QuakeOffset = offsets[i];
            // Without a shake, height 100 is drawn at 100 - scrollY, so the difference is the
            // shake alone. With reduced and an offset of 16 it must be 8.
            EXPECT_EQ(ScreenY(100) - (100 - scrollY), c.shown[i]) << ShakeWords[c.shake] << " " << offsets[i];
            EXPECT_EQ(QuakeOffset, offsets[i]);
        }
    }
    // TearDown does not touch QuakeOffset, and it resets Settings without applying them. Both are
    // done here, or later tests would draw with the shake still off.
    QuakeOffset = 0;
    Settings = PlayerSettings{};
    ApplySettings();
    EXPECT_EQ(ShakeShown, 2);
}

} // namespace
