/*
 * Decides where the game finds its pictures and keeps its settings and best score.
 * ThisProcessEnvironment gathers the folders and variables, FindGameFolders chooses among them by
 * looking at the disk, and MakeSaveFolder creates the folder of the chosen save file. A current
 * folder that holds the data wins over an installed copy.
 */
#include "tools/game/game_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& folder)
{
    // With an error code, is_directory answers false for a path it cannot examine instead of
    // throwing.
    std::error_code err;
    return !folder.empty() && fs::is_directory(folder / "image", err);
}

// An XDG base folder: the variable when it names an absolute path (relative
// ones are to be ignored), else the default under the home folder.
std::string BaseFolder(const std::string& variable, const std::string& home, const char* underHome)
{
    if (!variable.empty() && variable[0] == '/') return variable;
    return home + "/" + underHome;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

GameFolders FindGameFolders(const FolderEnvironment& env)
{
    GameFolders folders;
    folders.settings = BaseFolder(env.configHome, env.home, ".config") + "/koble-pipsa";
    // Here the save file is a relative path, so it lands in whatever folder is current when it is
    // opened.
    if (HoldsData(env.currentFolder)) {
        folders.found = true;
        folders.saveFile = "SaveData.dat";
        return folders;
    }
    folders.saveFile = BaseFolder(env.dataHome, env.home, ".local/share") + "/koble-pipsa/SaveData.dat";
    folders.looked = "  " + env.currentFolder + "\n";
    if (env.programFolder.empty()) return folders;
    const fs::path program = env.programFolder;
    // A program in /usr/bin gives /usr/share/koble-pipsa first, then /usr/bin itself.
    const fs::path candidates[] = {(program.parent_path() / "share/koble-pipsa").lexically_normal(), program};
    for (const fs::path& c : candidates) {
        // Each candidate is listed even after a match, but only the first that holds data is
        // taken.
        folders.looked += "  " + c.string() + "\n";
        if (!folders.found && HoldsData(c)) {
            folders.found = true;
            folders.data = c.string();
        }
    }
    return folders;
}

bool MakeSaveFolder(const GameFolders& folders, std::string& error)
{
    const fs::path folder = fs::path(folders.saveFile).parent_path();
    std::error_code err;
    // A bare "SaveData.dat" has an empty parent, so there is nothing to make.
    if (folder.empty() || fs::is_directory(folder, err)) return true;
    // Success clears the error is_directory may have left for a folder not there yet, so the test
    // below sees only this call's result.
    fs::create_directories(folder, err);
    if (err) error = folder.string() + ": " + err.message();
    return !err;
}

FolderEnvironment ThisProcessEnvironment()
{
    FolderEnvironment env;
    std::error_code err;
    env.currentFolder = fs::current_path(err).string();
    const fs::path program = fs::read_symlink("/proc/self/exe", err);
    if (!err) env.programFolder = program.parent_path().string();
    env.home = Variable("HOME");
    // With HOME unset or empty, the user's password entry gives the home folder.
    if (env.home.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user && user->pw_dir) env.home = user->pw_dir;
    }
    env.dataHome = Variable("XDG_DATA_HOME");
    env.configHome = Variable("XDG_CONFIG_HOME");
    return env;
}
