// The game's command line as a player or a script meets it: what each
// option prints and where, the exit status, and --check over a whole and a
// broken data folder.
#include "tools/game/options.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status;
    std::string out, err;
};

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/koble-pipsa-command-line-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "home");
    }
    void TearDown() override { fs::remove_all(root); }

    // The game started in folder with arguments, headless, its player folders
    // and its one-copy lock under the test's root.
    GameRun Start(const fs::path& game, const fs::path& folder, const std::string& args) const
    {
        const std::string command = "cd '" + folder.string() + "' && HOME='" + (root / "home").string() +
                                    "' XDG_DATA_HOME='" + (root / "data").string() + "' XDG_CONFIG_HOME='" +
                                    (root / "config").string() + "' XDG_RUNTIME_DIR='" + root.string() +
                                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + game.string() + "' " + args +
                                    " > '" + (root / "out").string() + "' 2> '" + (root / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(root / "out"), Slurp(root / "err")};
    }

    fs::path root;
};

const fs::path Game = fs::path(GAME_DIR) / "koble-pipsa";

TEST_F(CommandLineTest, OptionsPrintWhereTheyShouldAndExitAsTheyShould)
{
    struct Case {
        const char* args;
        int status;
        const char* inOut; // must appear on standard output ("" for nothing printed there)
        const char* inErr; // must appear on standard error ("" for nothing printed there)
    } const cases[] = {
        {"--help", 0, "usage: koble-pipsa", ""},
        {"--version", 0, "koble-pipsa ", ""},
        {"--bogus", 2, "", "unknown option '--bogus'"},
        {"--help --bogus", 2, "", "usage: koble-pipsa"},
        {"stage", 2, "", "unknown option 'stage'"},
        {"-h", 2, "", "usage: koble-pipsa"},
        {"--record", 2, "", "--record needs FILE"},
        {"--renderer", 2, "", "--renderer needs auto|gpu|cpu"},
        {"--renderer opengl", 2, "", "--renderer takes auto|gpu|cpu, not 'opengl'"},
        {"--scale 2", 2, "", "--scale takes whole|fill, not '2'"},
        {"--scale fil", 2, "", "--scale takes whole|fill, not 'fil'"},
        {"--record ''", 2, "", "koble-pipsa: --record needs FILE\n"},
        {"--replay ''", 2, "", "koble-pipsa: --replay needs FILE\n"},
        {"--record --fullscreen", 2, "", "koble-pipsa: --record needs FILE, not the option '--fullscreen'\n"},
        {"--record a.txt --record b.txt", 2, "", "koble-pipsa: --record given twice\n"},
        {"--replay /nonexistent/run.txt", 2, "", "koble-pipsa: /nonexistent/run.txt: No such file or directory\n"},
        {"--replay .", 2, "", "koble-pipsa: .: Is a directory\n"},
        {"--replay /dev/zero", 2, "", "koble-pipsa: /dev/zero: larger than 64 MiB\n"},
        {"--record /nonexistent/run.txt", 2, "",
         "koble-pipsa: cannot write /nonexistent/run.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const GameRun run = Start(Game, root / "home", c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        if (c.inOut[0]) EXPECT_NE(run.out.find(c.inOut), std::string::npos) << c.args << ": " << run.out;
        else EXPECT_EQ(run.out, "") << c.args;
        if (c.inErr[0]) EXPECT_NE(run.err.find(c.inErr), std::string::npos) << c.args << ": " << run.err;
        else EXPECT_EQ(run.err, "") << c.args;
    }
    EXPECT_FALSE(fs::exists(root / "home/--fullscreen")) << "an option taken for a file name";
    EXPECT_FALSE(fs::exists(root / "home/a.txt"));
}

// The replay being watched is never recorded over, whatever name reaches it.
TEST_F(CommandLineTest, RecordingOntoTheReplayBeingPlayedIsRefused)
{
    const std::string run = "seed 5\n600 R\n";
    const fs::path home = root / "home";
    WriteText(home / "run.txt", run);
    fs::create_symlink("run.txt", home / "link.txt");
    fs::create_hard_link(home / "run.txt", home / "hard.txt");
    for (const char* record : {"run.txt", "./run.txt", "link.txt", "hard.txt"}) {
        const GameRun game = Start(Game, home, std::string("--replay run.txt --record ") + record);
        EXPECT_EQ(game.status, 2) << record;
        EXPECT_EQ(game.err, std::string("koble-pipsa: ") + record +
                                ": the replay being played cannot be recorded over; record to another file\n")
            << record;
        EXPECT_EQ(Slurp(home / "run.txt"), run) << record;
    }
}

TEST_F(CommandLineTest, HelpSaysWhereTheBestScoreAndTheControlsAreKept)
{
    const GameRun home = Start(Game, root / "home", "--help");
    EXPECT_NE(home.out.find((root / "data/koble-pipsa/SaveData.dat").string()), std::string::npos) << home.out;
    EXPECT_NE(home.out.find((root / "config/koble-pipsa/controls.ini").string()), std::string::npos) << home.out;
    for (const char* option : {"--fullscreen", "--scale whole|fill", "--renderer auto|gpu|cpu", "--check",
                               "--record FILE", "--replay FILE", "--version", "--help"})
        EXPECT_NE(home.out.find(option), std::string::npos) << option;
    const GameRun inGameFolder = Start(Game, GAME_DIR, "--help");
    EXPECT_NE(inGameFolder.out.find(std::string(GAME_DIR) + "/SaveData.dat"), std::string::npos) << inGameFolder.out;
}

TEST_F(CommandLineTest, VersionIsTheReleaseNumber)
{
    const GameRun run = Start(Game, root / "home", "--version");
    EXPECT_TRUE(std::regex_match(run.out, std::regex("koble-pipsa [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
}

TEST_F(CommandLineTest, WithoutItsDataTheGameSaysWhereItLookedAndExitsWithOne)
{
    fs::create_directories(root / "alone");
    fs::copy_file(Game, root / "alone/koble-pipsa");
    const GameRun run = Start(root / "alone/koble-pipsa", root / "home", "");
    EXPECT_EQ(run.status, 1);
    for (const fs::path& tried : {root / "home", root / "share/koble-pipsa", root / "alone"})
        EXPECT_NE(run.err.find("  " + tried.string() + "\n"), std::string::npos) << tried << " in " << run.err;
    EXPECT_EQ(Start(root / "alone/koble-pipsa", root / "home", "--help").status, 0) << "help needs no data";
}

// A game folder of links to the built one, with one sound left out.
TEST_F(CommandLineTest, CheckFindsEveryFileOfTheBuildAndNamesWhatIsMissing)
{
    const GameRun whole = Start(Game, root / "home", "--check");
    EXPECT_EQ(whole.status, 0) << whole.out << whole.err;
    EXPECT_NE(whole.out.find(std::string("data folder: ") + GAME_DIR), std::string::npos) << whole.out;
    EXPECT_TRUE(std::regex_search(whole.out, std::regex("pictures: [1-9][0-9]*, missing 0\n"))) << whole.out;
    EXPECT_TRUE(std::regex_search(whole.out, std::regex("sounds: [1-9][0-9]*, missing 0\n"))) << whole.out;

    const fs::path broken = root / "broken";
    fs::create_directories(broken / "sound");
    fs::copy_file(Game, broken / "koble-pipsa");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "image", broken / "image");
    fs::create_directory_symlink("sound", broken / "Sound");
    int left = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(GAME_DIR) / "sound"))
        if (e.path().filename() != "quake.wav") fs::create_symlink(e.path(), broken / "sound" / e.path().filename());
        else left++;
    ASSERT_EQ(left, 1);
    const GameRun run = Start(broken / "koble-pipsa", root / "home", "--check");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("missing 1\n"), std::string::npos) << run.out;
}

TEST(Options, EachSwitchSetsItsOwnFieldAndNoOther)
{
    struct Case {
        const char* option;
        bool help, version, fullscreen, check;
    } const cases[] = {
        {"--help", true, false, false, false},
        {"--version", false, true, false, false},
        {"--fullscreen", false, false, true, false},
        {"--check", false, false, false, true},
    };
    for (const Case& c : cases) {
        const char* argv[] = {"koble-pipsa", c.option};
        GameOptions o;
        std::string error;
        ASSERT_EQ(ReadOptions(2, argv, o, error), 0) << c.option << ": " << error;
        EXPECT_EQ(o.help, c.help) << c.option;
        EXPECT_EQ(o.version, c.version) << c.option;
        EXPECT_EQ(o.fullscreen, c.fullscreen) << c.option;
        EXPECT_EQ(o.check, c.check) << c.option;
        EXPECT_EQ(o.record, "") << c.option;
        EXPECT_EQ(o.replay, "") << c.option;
    }

    const char* files[] = {"koble-pipsa", "--replay", "mine.txt",   "--record", "again.txt",
                           "--scale",     "fill",     "--renderer", "cpu"};
    GameOptions taped;
    std::string error;
    ASSERT_EQ(ReadOptions(9, files, taped, error), 0) << error;
    EXPECT_EQ(taped.replay, "mine.txt");
    EXPECT_EQ(taped.record, "again.txt");
    EXPECT_EQ(taped.scale, "fill");
    EXPECT_EQ(taped.renderer, "cpu");
}

} // namespace
