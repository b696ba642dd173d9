// Where the game looks for its pictures and sounds and keeps its best score:
// its game folder, an install, a build, and nowhere.
#include "app/top_score.h"
#include "platform/game_folders.h"
#include "stage/player_state.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks how FindGameFolders turns a FolderEnvironment into the folders for data, save file,
// settings and log. A test makes real folders under root, fills the environment by hand and
// compares the GameFolders that comes back. Whether a folder holds image/ decides if it can serve
// as the data folder, so the flag given to Folder steers each case. The last test carries the
// result on through MakeSaveFolder and WriteTopScore to the bytes on disk, in that order, since
// the score goes into the folder made first.
class GameFoldersTest : public testing::Test {
protected:
    // A folder under the test's root, made with image/ in it when asked.
    std::string Folder(const std::string& name, bool withImages) const
    {
        const fs::path path = fs::path(root) / name;
        // Making image/ makes its parents too, so one call serves both cases; a folder that is
        // already there is no error.
        fs::create_directories(withImages ? path / "image" : path);
        return path.string();
    }

    const std::string root = (ThisTest().root / "folders").string();
};

TEST_F(GameFoldersTest, DataAndSaveFileFollowWhereTheGameIsStarted)
{
    struct Case {
        const char* name;
        const char* current; // folders under the root; a trailing '+' holds image/
        const char* program;
        const char* share; // prefix/share/games/koble-pipsa of an install, or nullptr
        bool found;
        const char* data; // expected, under the root ("" for the current folder)
        bool saveInDataHome;
    } const cases[] = {
        {"a build in its own game folder", "build/game+", "build/game+", nullptr, true, "", false},
        {"installed, started in a folder holding image/", "home+", "usr/games", "usr/share/games/koble-pipsa", true,
         "usr/share/games/koble-pipsa", true},
        {"installed in bin/, started in a folder holding image/", "home+", "usr/bin", "usr/share/games/koble-pipsa",
         true, "usr/share/games/koble-pipsa", true},
        {"installed, started from home", "home", "usr/games", "usr/share/games/koble-pipsa", true,
         "usr/share/games/koble-pipsa", true},
        {"a build started in another build's game folder", "other/game+", "build/game+", nullptr, true, "build/game",
         true},
        {"built, started from home", "home", "build/game+", nullptr, true, "build/game", true},
        {"install wins over images beside the program", "home", "usr/games+", "usr/share/games/koble-pipsa", true,
         "usr/share/games/koble-pipsa", true},
        {"nothing beside the program, a folder holding image/", "home+", "usr/games", nullptr, false, "", true},
    };
    for (const Case& c : cases) {
        // Cases reuse names: "home+" leaves home/image behind, and a later case needs "home"
        // without it, so each starts from an empty root.
        fs::remove_all(root);
        fs::create_directories(root);
        // Takes the name by value because it strips the '+': "build/game+" makes build/game/image
        // and gives back the path of build/game.
        auto made = [&](std::string name) {
            const bool images = !name.empty() && name.back() == '+';
            if (images) name.pop_back();
            return Folder(name, images);
        };
        FolderEnvironment env;
        env.currentFolder = made(c.current);
        env.programFolder = made(c.program);
        // The share folder is made but never told to FindGameFolders, which has to reach it from
        // the program's folder: both usr/games and usr/bin lead to usr/share/games/koble-pipsa.
        if (c.share) Folder(c.share, true);
        env.home = root + "/home";
        env.dataHome = root + "/data";
        const GameFolders folders = FindGameFolders(env);
        EXPECT_EQ(folders.found, c.found) << c.name;
        // A row with nothing found ends here, so its data and saveInDataHome columns are not
        // compared.
        if (!c.found) continue;
        EXPECT_EQ(folders.data, c.data[0] ? root + "/" + c.data : "") << c.name;
        // The plain relative name is expected only where the game is started in its own folder,
        // the first row; in the other rows compared here the score goes under dataHome.
        EXPECT_EQ(folders.saveFile, c.saveInDataHome ? root + "/data/koble-pipsa/SaveData.dat" : "SaveData.dat")
            << c.name;
    }
}

TEST_F(GameFoldersTest, NothingFoundNamesEveryFolderTried)
{
    FolderEnvironment env;
    env.currentFolder = Folder("home", false);
    env.programFolder = Folder("opt/game/bin", false);
    const GameFolders folders = FindGameFolders(env);
    EXPECT_FALSE(folders.found);
    // The order matters as well as the names: the install's share folder beside bin/ first, then
    // the program's own folder, each indented by two spaces and ended by a newline.
    EXPECT_EQ(folders.looked, "  " + root + "/opt/game/share/games/koble-pipsa\n  " + root + "/opt/game/bin\n");
}

TEST_F(GameFoldersTest, PlayerFoldersFollowTheBaseFolderVariables)
{
    struct Case {
        const char* name;
        const char* home;
        const char* dataHome;
        const char* configHome;
        const char* stateHome;
        const char* saveFile;
        const char* settings;
        const char* log;
    } const cases[] = {
        {"unset", "/home/p", "", "", "", "/home/p/.local/share/koble-pipsa/SaveData.dat", "/home/p/.config/koble-pipsa",
         "/home/p/.local/state/koble-pipsa/koble-pipsa.log"},
        {"set", "/home/p", "/d", "/c", "/s", "/d/koble-pipsa/SaveData.dat", "/c/koble-pipsa",
         "/s/koble-pipsa/koble-pipsa.log"},
        {"relative ones are ignored", "/home/p", "d", "c", "s", "/home/p/.local/share/koble-pipsa/SaveData.dat",
         "/home/p/.config/koble-pipsa", "/home/p/.local/state/koble-pipsa/koble-pipsa.log"},
        // Never the root, never the working folder: no folder at all.
        {"no home", "", "", "", "", "", "", ""},
        {"a relative home", "relhome", "d", "", "s", "", "", ""},
        {"no home but absolute variables", "", "/d", "/c", "/s", "/d/koble-pipsa/SaveData.dat", "/c/koble-pipsa",
         "/s/koble-pipsa/koble-pipsa.log"},
    };
    for (const Case& c : cases) {
        FolderEnvironment env;
        env.currentFolder = Folder("elsewhere", false);
        // The images are beside the program and the current folder is another one, so the save
        // file has to come from the player's folders. Started in build/game itself, it would be
        // the relative SaveData.dat and the variables would not show.
        env.programFolder = Folder("build/game", true);
        env.home = c.home;
        env.dataHome = c.dataHome;
        env.configHome = c.configHome;
        env.stateHome = c.stateHome;
        const GameFolders folders = FindGameFolders(env);
        // An absolute variable wins; otherwise the default under an absolute home is used; with
        // neither, the path is empty.
        EXPECT_EQ(folders.saveFile, c.saveFile) << c.name;
        EXPECT_EQ(folders.settings, c.settings) << c.name;
        EXPECT_EQ(folders.log, c.log) << c.name;
    }
}

// The folder is made before the first game, so its score is kept.
TEST_F(GameFoldersTest, ThePlayersDataFolderIsMadeForTheBestScore)
{
    FolderEnvironment env;
    env.currentFolder = Folder("home", false);
    env.programFolder = Folder("build/game", true);
    env.dataHome = root + "/data";
    const GameFolders folders = FindGameFolders(env);
    std::string error;
    ASSERT_TRUE(MakeSaveFolder(folders, error)) << error;
    // The player's alone, as the XDG rule asks of a base folder it makes.
    for (const std::string& made : {root + "/data", root + "/data/koble-pipsa"})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    // TopScoreFile only points into folders.saveFile, so folders has to live, unchanged, until the
    // pointer is put back below; putting it back also keeps later tests off this path.
    TopScoreFile = folders.saveFile.c_str();
    PlayerState p{};
    p.score = 700;
    WriteTopScore(p);
    TopScoreFile = "SaveData.dat";
    std::ifstream in(root + "/data/koble-pipsa/SaveData.dat", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 700 is 0x02BC, stored as four bytes with the lowest first: BC 02 00 00. The cast is needed
    // because 0xBC does not fit a signed char inside braces.
    EXPECT_EQ(bytes, (std::vector<char>{(char)0xBC, 0x02, 0x00, 0x00}));

    // A file where the folder should be: said, not hidden.
    std::ofstream(root + "/blocked");
    // blocked is a plain file, so no koble-pipsa folder can be made below it, and the error has to
    // name that path.
    env.dataHome = root + "/blocked";
    EXPECT_FALSE(MakeSaveFolder(FindGameFolders(env), error));
    EXPECT_NE(error.find(root + "/blocked/koble-pipsa"), std::string::npos) << error;

    // No home folder at all: said, and nothing made anywhere.
    env.dataHome = "";
    // This test never sets home, so with dataHome empty there is nothing left to build a save path
    // from.
    EXPECT_FALSE(MakeSaveFolder(FindGameFolders(env), error));
    EXPECT_NE(error.find("no home folder"), std::string::npos) << error;
}

} // namespace
