#include "platform/game_folders.h"

#include "platform/file_calls.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Where an install keeps the data, from the folder above the program's
// (/usr/games/koble-pipsa reads /usr/share/games/koble-pipsa).
constexpr const char* InstalledDataFolder = "share/games/koble-pipsa";

bool HoldsData(const fs::path& folder)
{
    std::error_code err;
    return !folder.empty() && fs::is_directory(folder / "image", err);
}

bool Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// An XDG base folder: the variable when it names an absolute path (relative
// ones are to be ignored), else the default under the home folder; "" when
// the home folder is no absolute path either, rather than the root or the
// working folder.
std::string BaseFolder(const std::string& variable, const std::string& home, const char* underHome)
{
    if (Absolute(variable)) return variable;
    return Absolute(home) ? home + "/" + underHome : "";
}

// The game's folder in a base folder, "" without one.
std::string GameFolderIn(const std::string& base, const char* rest)
{
    return base.empty() ? "" : base + "/koble-pipsa" + rest;
}

// A build started in its own game folder, as scripts/play starts it: the
// folder it is started in is the one its program is in, and holds image/.
// Any other folder it is started in is never taken, so an installed game
// started in a folder that happens to hold an image/ folder (the menu starts
// it in the home folder) still reads its own files.
bool IsOwnGameFolder(const FolderEnvironment& env)
{
    std::error_code err;
    return HoldsData(env.currentFolder) && !env.programFolder.empty() &&
           fs::equivalent(env.currentFolder, env.programFolder, err);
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
    folders.settings = GameFolderIn(BaseFolder(env.configHome, env.home, ".config"), "");
    folders.log = GameFolderIn(BaseFolder(env.stateHome, env.home, ".local/state"), "/koble-pipsa.log");
    if (IsOwnGameFolder(env)) {
        folders.found = true;
        folders.saveFile = "SaveData.dat";
        return folders;
    }
    folders.saveFile = GameFolderIn(BaseFolder(env.dataHome, env.home, ".local/share"), "/SaveData.dat");
    if (env.programFolder.empty()) return folders;
    const fs::path program = env.programFolder;
    const fs::path candidates[] = {(program.parent_path() / InstalledDataFolder).lexically_normal(), program};
    for (const fs::path& c : candidates) {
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
    if (folders.saveFile.empty()) {
        error = "no home folder: HOME is unset or relative and the system names none";
        return false;
    }
    const fs::path folder = fs::path(folders.saveFile).parent_path();
    std::error_code err;
    if (folder.empty() || fs::is_directory(folder, err)) return true;
    const int failure = MakeFolders(folder.c_str());
    if (failure) error = folder.string() + ": " + std::strerror(failure);
    return failure == 0;
}

std::string SettingsFolderFile(const GameFolders& folders, const char* name)
{
    return folders.settings.empty() ? "" : folders.settings + "/" + name;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code err;
    return fs::absolute(path, err).string();
}

FolderEnvironment ThisProcessEnvironment()
{
    FolderEnvironment env;
    std::error_code err;
    env.currentFolder = fs::current_path(err).string();
    const fs::path program = fs::read_symlink("/proc/self/exe", err);
    if (!err) env.programFolder = program.parent_path().string();
    // A HOME that is unset or relative is ignored, as relative XDG folders
    // are, for the home the system gives the user.
    env.home = Variable("HOME");
    if (!Absolute(env.home)) {
        const passwd* user = getpwuid(getuid());
        env.home = user && user->pw_dir ? user->pw_dir : "";
    }
    env.dataHome = Variable("XDG_DATA_HOME");
    env.configHome = Variable("XDG_CONFIG_HOME");
    env.stateHome = Variable("XDG_STATE_HOME");
    return env;
}
