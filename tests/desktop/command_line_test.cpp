// The game's command line as a player or a script meets it: what each
// option prints and where, the exit status, and --check over a whole and a
// broken data folder.
#include "platform/log_file.h"
#include "programs/desktop/options.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// What one finished run left behind: its exit status, or -1 when the shell did not exit normally,
// and the whole text of both streams.
struct GameRun {
    int status;
    std::string out, err;
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next step reads it. An existing file is emptied first.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A file that cannot be opened reads as "", so a comparison with expected text fails rather than
// throws.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandLineTest : public testing::Test {
protected:
    // The game started in folder with arguments, headless, with the test's
    // own player folders and one-copy lock.
    GameRun Start(const fs::path& game, const fs::path& folder, const std::string& args,
                  const std::string& env = "") const
    {
        // The cd comes first so that relative names in args are looked up in folder. Paths are
        // quoted, but args and env are left to the shell: --record '' thus reaches the game as an
        // empty argument, and env may be assignments or a whole env command that overrides the
        // dummy drivers.
        const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    env + " '" + game.string() + "' " + args + " > '" + (root / "out").string() +
                                    "' 2> '" + (root / "err").string() + "'";
        const int raw = std::system(command.c_str());
        // system() returns a wait status, not the exit status: on Linux an exit with 2 comes back
        // as 512, which WEXITSTATUS turns into 2. The -1 cannot be confused with a real status, 0
        // to 255. The texts are copied out here because the next Start overwrites both files.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(root / "out"), Slurp(root / "err")};
    }

    // Declared before root, which is initialised from it; members are initialised in the order of
    // declaration.
    const OwnHome& own = ThisTest();
    const fs::path root = own.root;
};

const fs::path Game = fs::path(GAME_DIR) / "koble-pipsa";

// Each row is a separate run in the player's home. The row --help --bogus shows that a bad option
// outweighs a request for help: the status is 2 and the usage goes to standard error.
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
        {"-h", 0, "usage: koble-pipsa", ""},
        {"-x", 2, "", "unknown option '-x'"},
        {"--record", 2, "", "--record needs FILE"},
        {"--renderer", 2, "", "--renderer needs auto|gpu|cpu"},
        {"--renderer opengl", 2, "", "--renderer takes auto|gpu|cpu, not 'opengl'"},
        {"--scale 2", 2, "", "--scale takes auto|whole|fill, not '2'"},
        {"--scale fil", 2, "", "--scale takes auto|whole|fill, not 'fil'"},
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
        const GameRun run = Start(Game, own.home, c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        // An expected text needs to be just a part of the stream, while "" demands a stream that
        // is entirely empty. For --version, then, a stray warning on standard error fails the row
        // even though the version was printed.
        if (c.inOut[0]) EXPECT_NE(run.out.find(c.inOut), std::string::npos) << c.args << ": " << run.out;
        else EXPECT_EQ(run.out, "") << c.args;
        if (c.inErr[0]) EXPECT_NE(run.err.find(c.inErr), std::string::npos) << c.args << ": " << run.err;
        else EXPECT_EQ(run.err, "") << c.args;
    }
    // The runs above started in this folder, so a file wrongly opened for recording would lie
    // here. The second check shows that a repeated --record is refused before the first name is
    // opened.
    EXPECT_FALSE(fs::exists(own.home / "--fullscreen")) << "an option taken for a file name";
    EXPECT_FALSE(fs::exists(own.home / "a.txt"));
}

// The replay being watched is never recorded over, whatever name reaches it.
TEST_F(CommandLineTest, RecordingOntoTheReplayBeingPlayedIsRefused)
{
    const std::string run = "seed 5\n600 R\n";
    const fs::path home = own.home;
    WriteText(home / "run.txt", run);
    // The link's target is relative to the link's own folder. The hard link has no target at all:
    // it is the same file under a second name, so comparing resolved paths would not reveal it.
    fs::create_symlink("run.txt", home / "link.txt");
    fs::create_hard_link(home / "run.txt", home / "hard.txt");
    for (const char* record : {"run.txt", "./run.txt", "link.txt", "hard.txt"}) {
        const GameRun game = Start(Game, home, std::string("--replay run.txt --record ") + record);
        EXPECT_EQ(game.status, 2) << record;
        // The whole of standard error is compared, and the message must give the name as it was
        // typed, not the file it leads to.
        EXPECT_EQ(game.err, std::string("koble-pipsa: ") + record +
                                ": the replay being played cannot be recorded over; record to another file\n")
            << record;
        // Refusing is not enough: opening the file for writing before the check would already have
        // emptied it.
        EXPECT_EQ(Slurp(home / "run.txt"), run) << record;
    }
}

// The address CMakeLists.txt gives players for reporting a problem.
std::string IssueTracker()
{
    std::ifstream in(SOURCE_DIR "/CMakeLists.txt");
    // The line must start with this prefix, so an indented or commented one is passed over. The
    // result runs to the next quote: the prefix has 24 characters, so with abc as the value the
    // closing quote is at 27 and three characters are returned.
    const std::string prefix = "set(KOBLE_PIPSA_ISSUES \"";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
    // This text does not occur in the help, so the test that looks for it fails and prints the
    // reason.
    return "(no KOBLE_PIPSA_ISSUES in CMakeLists.txt)";
}

// Where the score is kept depends on the folder the game is started in: from the home it is the
// player's data folder, from GAME_DIR it is SaveData.dat beside the game. Hence the two runs.
TEST_F(CommandLineTest, HelpSaysWhereTheBestScoreAndTheControlsAreKept)
{
    const GameRun home = Start(Game, own.home, "--help");
    EXPECT_NE(home.out.find((own.data / "koble-pipsa/SaveData.dat").string()), std::string::npos) << home.out;
    EXPECT_NE(home.out.find("The keys can be changed in " + (own.config / "koble-pipsa/controls.ini").string() + ".\n"),
              std::string::npos)
        << home.out;
    EXPECT_NE(home.out.find("Report a problem at " + IssueTracker() + ".\n"), std::string::npos) << home.out;
    for (const char* option : {"--fullscreen", "--scale auto|whole|fill", "--renderer auto|gpu|cpu", "--check",
                               "--record FILE", "--replay FILE", "--version", "--help"})
        EXPECT_NE(home.out.find(option), std::string::npos) << option;
    const GameRun inGameFolder = Start(Game, GAME_DIR, "--help");
    EXPECT_NE(inGameFolder.out.find(std::string(GAME_DIR) + "/SaveData.dat"), std::string::npos) << inGameFolder.out;
}

// The options named by a line's first words: those that begin with a dash,
// with their arguments (FILE) between them.
std::set<std::string> OptionsNamed(const std::string& line)
{
    // For "-h, --help  print this" the result is -h and --help: the comma is dropped, and "print"
    // ends the search because it is not all capitals. In "--record FILE" the word FILE is passed
    // over, so an option after it would still be found.
    std::set<std::string> names;
    std::stringstream words(line);
    for (std::string w; words >> w;) {
        // Extraction with >> yields no empty word, so back() is valid here; a lone comma becomes
        // empty and is skipped on the next line.
        if (w.back() == ',') w.pop_back();
        if (w.empty()) continue;
        if (w.size() > 1 && w[0] == '-') names.insert(w);
        else if (!std::all_of(w.begin(), w.end(), [](char c) { return std::isupper((unsigned char)c); })) break;
    }
    return names;
}

// The two sets are compared for equality, so an option that is in the page but not in the help
// fails as well.
TEST_F(CommandLineTest, TheManPageListsEveryOptionHelpLists)
{
    const GameRun help = Start(Game, root / "home", "--help");
    std::set<std::string> helped;
    std::stringstream lines(help.out);
    bool inOptions = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "options:") inOptions = true;
        else if (line.empty()) inOptions = false;
        else if (inOptions) helped.merge(OptionsNamed(line));
    }
    // Without this floor, a changed "options:" heading would leave the set empty, and an equally
    // empty man page section would match it.
    EXPECT_GE(helped.size(), 7u) << help.out;

    // Each entry of the man page's OPTIONS is the line after a .TP, its
    // dashes written \- and its fonts .B, .BR or .BI.
    std::stringstream page(Slurp(fs::path(SOURCE_DIR) / "desktop/koble-pipsa.6.in"));
    std::set<std::string> documented;
    bool inSection = false, entry = false;
    for (std::string line; std::getline(page, line);) {
        // Any section heading decides anew: OPTIONS opens the section and the next heading closes
        // it.
        if (line.rfind(".SH", 0) == 0) inSection = line == ".SH OPTIONS";
        if (inSection && entry) {
            // Each pass removes one backslash, so the loop ends: \-\-record becomes -\-record,
            // then --record.
            for (size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
            // A quoted word would begin with the quote instead of a dash, and OptionsNamed would
            // stop there.
            std::replace(line.begin(), line.end(), '"', ' ');
            // Drops the font macro up to the first space. On a line without a space, find gives
            // npos, and adding 1 wraps to 0, so the whole line is kept.
            documented.merge(OptionsNamed(line.substr(line.find(' ') + 1)));
        }
        // Set after the line has been used, so that the mark holds for just the line following
        // .TP.
        entry = line == ".TP";
    }
    EXPECT_EQ(documented, helped);
}

// A player who started the game from the menu reads what it said in the log:
// the lines of the last runs, each run under a line saying when it started.
TEST_F(CommandLineTest, WhatTheGameSaysIsKeptInTheLogForTheLastRuns)
{
    // The copy stands without pictures or sounds, which makes the first run fail with a message
    // that later runs do not give. That message marks the oldest run further down.
    fs::create_directories(root / "alone");
    fs::copy_file(Game, root / "alone/koble-pipsa");
    // A state folder of this test's own, so the log begins empty and the runs can be counted.
    const std::string state = "XDG_STATE_HOME='" + (root / "state").string() + "'";
    const fs::path log = root / "state/koble-pipsa/koble-pipsa.log";
    const GameRun nothing = Start(root / "alone/koble-pipsa", root / "home", "", state);
    EXPECT_EQ(nothing.status, 1);
    ASSERT_FALSE(nothing.err.empty());
    // The message must start right after the first line break, directly under the heading. With an
    // empty log the left side is npos and the right side wraps to 0, so that fails too.
    EXPECT_EQ(Slurp(log).find(nothing.err), Slurp(log).find('\n') + 1) << Slurp(log);
    EXPECT_TRUE(std::regex_search(Slurp(log), std::regex("^== koble-pipsa [0-9.]+, [0-9-]+ [0-9:]+\n"))) << Slurp(log);

    EXPECT_EQ(Start(Game, root / "home", "--replay /nonexistent/run.txt", state).status, 2);
    EXPECT_NE(Slurp(log).find("== koble-pipsa"), std::string::npos);
    EXPECT_NE(Slurp(log).find(" --replay /nonexistent/run.txt\nkoble-pipsa: /nonexistent/run.txt: "), std::string::npos)
        << Slurp(log);
    // With the two runs above this makes six, more than the log may keep, so the first one must
    // have been pushed out.
    for (int run = 0; run < 4; run++) Start(Game, root / "home", "--replay /nonexistent/again.txt", state);
    const std::string kept = Slurp(log);
    EXPECT_EQ(std::regex_search(kept, std::regex("cannot find the game's pictures")), false) << kept;
    size_t runs = 0;
    // Stepping one past each match keeps find from returning the same heading forever.
    for (size_t at = 0; (at = kept.find("== koble-pipsa", at)) != std::string::npos; at++) runs++;
    EXPECT_EQ(runs, (size_t)KeptRuns) << kept;

    // Help and the version say nothing to keep.
    Start(Game, root / "home", "--help", state);
    Start(Game, root / "home", "--version", state);
    // Comparing the whole text shows both that no heading was added and that no old run was
    // dropped to make room.
    EXPECT_EQ(Slurp(log), kept);
}

TEST_F(CommandLineTest, VersionIsTheReleaseNumber)
{
    const GameRun run = Start(Game, own.home, "--version");
    // regex_match must cover the entire output, so anything after the third number but the line
    // break fails.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("koble-pipsa [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
}

TEST_F(CommandLineTest, WithoutItsDataTheGameSaysWhereItLookedAndExitsWithOne)
{
    fs::create_directories(root / "alone");
    fs::copy_file(Game, root / "alone/koble-pipsa");
    const GameRun run = Start(root / "alone/koble-pipsa", own.home, "");
    EXPECT_EQ(run.status, 1);
    // Both places follow from where the executable lies: its own folder, and share/games beside
    // that folder. Each is to be printed on a line of its own, indented by two spaces.
    for (const fs::path& tried : {root / "share/games/koble-pipsa", root / "alone"})
        EXPECT_NE(run.err.find("  " + tried.string() + "\n"), std::string::npos) << tried << " in " << run.err;
    EXPECT_EQ(Start(root / "alone/koble-pipsa", own.home, "--help").status, 0) << "help needs no data";
}

// A game folder of links to the built one, where one file of a case is
// taken out or replaced by a broken copy; --check runs there with no display
// and no sound device.
TEST_F(CommandLineTest, CheckDecodesEveryFileWithoutADisplayOrASoundDevice)
{
    const GameRun whole = Start(Game, own.home, "--check");
    EXPECT_EQ(whole.status, 0) << whole.out << whole.err;
    EXPECT_NE(whole.out.find(std::string("data folder: ") + GAME_DIR), std::string::npos) << whole.out;
    // The first digit may not be 0, so a check that found nothing to decode does not pass as "0,
    // missing 0".
    EXPECT_TRUE(std::regex_search(whole.out, std::regex("pictures: [1-9][0-9]*, missing 0\n"))) << whole.out;
    EXPECT_TRUE(std::regex_search(whole.out, std::regex("sounds: [1-9][0-9]*, missing 0\n"))) << whole.out;
    EXPECT_TRUE(std::regex_search(whole.out, std::regex("fonts: [1-9][0-9]*, missing 0\n"))) << whole.out;

    // A font list that names no font folder.
    const fs::path noFonts = root / "fonts.conf";
    // With no dir element fontconfig has nowhere to search, and the cache folder keeps its files
    // inside the test's own root.
    std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (root / "fonts").string()
                           << "</cachedir></fontconfig>\n";
    // Start puts this after its own dummy drivers, and env overrides them. With driver names SDL
    // does not know, an attempt to open a display or a sound device would fail.
    const std::string noDevices =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-video SDL_AUDIODRIVER=no-such-sound";
    struct Case {
        const char* name;
        const char* file;   // under the game folder; nullptr for none
        const char* change; // "gone", "cut" (half its bytes) or "garbled" (its middle overwritten)
        std::string env;
        int status;
        const char* says; // on stdout
    } const cases[] = {
        {"whole", nullptr, "", "", 0, "every file is whole\n"},
        {"a sound gone", "sound/quake.wav", "gone", "", 1, "missing 1\n"},
        {"a sound cut short", "sound/quake.wav", "cut", "", 1, "sounds: 37, missing 1\n"},
        {"a picture cut short", "image/stone.png", "cut", "", 1, "missing 1\n"},
        {"a picture garbled", "image/chip.png", "garbled", "", 1, "missing 1\n"},
        {"no font on the machine", nullptr, "", "FONTCONFIG_FILE='" + noFonts.string() + "'", 1,
         "fonts: 3, missing 3\n"},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / "check";
        // Built afresh for each case so that no damage carries over. remove_all deletes the links
        // themselves, not the built files they point to.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Copied although the data is linked: a link to the game would resolve into GAME_DIR,
        // where the whole data is.
        fs::copy_file(Game, folder / "koble-pipsa");
        for (const char* sub : {"image", "sound"}) {
            fs::create_directories(folder / sub);
            for (const fs::directory_entry& e : fs::directory_iterator(fs::path(GAME_DIR) / sub))
                fs::create_symlink(e.path(), folder / sub / e.path().filename());
        }
        // Both spellings lead to the same links, so a file damaged below is damaged under either
        // name.
        fs::create_directory_symlink("sound", folder / "Sound");
        if (c.file) {
            const fs::path file = folder / c.file;
            std::string bytes = Slurp(fs::path(GAME_DIR) / c.file);
            // The link has to go before anything is written; writing through it would damage the
            // built game's own file.
            fs::remove(file);
            if (std::string(c.change) == "cut") bytes.resize(bytes.size() / 2);
            // Overwrites 64 bytes from the middle and leaves the beginning and, for files of 128
            // bytes or more, the size as they were: of 1000 bytes, 500 to 563 change. The damage
            // shows in the content, not in the length.
            if (std::string(c.change) == "garbled") bytes.replace(bytes.size() / 2, 64, 64, '\x5a');
            if (std::string(c.change) != "gone") std::ofstream(file, std::ios::binary) << bytes;
        }
        const GameRun run = Start(folder / "koble-pipsa", own.home, "--check", noDevices + " " + c.env);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.out << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.name << ": " << run.out;
        // "missing 1" does not tell which file was meant, so standard error must name the one that
        // was changed.
        if (c.file) {
            EXPECT_NE(run.err.find(c.file), std::string::npos) << c.name << " names the file: " << run.err;
        }
    }
}

// Calls ReadOptions directly, without starting the game. All four switches are compared in each
// row, so an option that sets a neighbour's field is caught, and the fresh GameOptions keeps one
// row from affecting the next.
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

    // Four options with their values, in an order of no significance. The 9 passed below counts
    // the program's name too and must change with this list.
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
