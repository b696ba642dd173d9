// Where the game lives on Windows: its pictures and sounds in the folder of
// the .exe, wherever the zip was unpacked and whatever the current folder
// (a shortcut may start it anywhere); the best score, controls.ini and the
// log of what it said in the player's own application data folder,
// %APPDATA%\koble-pipsa.
// Paths stay in UTF-8 and become UTF-16 at each call.
#include "platform/windows/wide_text.h"
#include "platform/game_folders.h"

#include <SDL.h>
#include <windows.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path WidePath(const std::string& utf8) { return fs::path(WideText(utf8.c_str())); }

bool HoldsData(const std::string& folder)
{
    std::error_code err;
    return !folder.empty() && fs::is_directory(WidePath(folder) / L"image", err);
}

std::string ProgramFolder()
{
    std::vector<wchar_t> name(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, name.data(), (DWORD)name.size())) == name.size())
        name.resize(name.size() * 2);
    if (length == 0) return std::string();
    return Utf8Text(fs::path(std::wstring(name.data(), length)).parent_path().c_str());
}

} // namespace

// dataHome and configHome both hold the player's own folder for the game.
GameFolders FindGameFolders(const FolderEnvironment& env)
{
    GameFolders folders;
    folders.settings = env.configHome;
    folders.saveFile = env.dataHome.empty() ? "SaveData.dat" : env.dataHome + "\\SaveData.dat";
    if (!env.configHome.empty()) folders.log = env.configHome + "\\koble-pipsa.log";
    for (const std::string& candidate : {env.programFolder, env.currentFolder}) {
        folders.looked += "  " + candidate + "\n";
        if (!folders.found && HoldsData(candidate)) {
            folders.found = true;
            folders.data = candidate;
        }
    }
    return folders;
}

bool MakeSaveFolder(const GameFolders& folders, std::string& error)
{
    const fs::path folder = WidePath(folders.saveFile).parent_path();
    std::error_code err;
    if (folder.empty() || fs::is_directory(folder, err)) return true;
    fs::create_directories(folder, err);
    if (err) error = Utf8Text(folder.c_str()) + ": " + err.message();
    return !err;
}

std::string SettingsFolderFile(const GameFolders& folders, const char* name)
{
    return folders.settings.empty() ? "" : folders.settings + "\\" + name;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code err;
    const fs::path absolute = fs::absolute(WidePath(path), err);
    return err ? path : Utf8Text(absolute.c_str());
}

// SDL makes the player's folder as it names it, in UTF-8, with a backslash
// at its end.
FolderEnvironment ThisProcessEnvironment()
{
    FolderEnvironment env;
    std::error_code err;
    env.currentFolder = Utf8Text(fs::current_path(err).c_str());
    env.programFolder = ProgramFolder();
    if (char* own = SDL_GetPrefPath("", "koble-pipsa")) {
        std::string folder = own;
        SDL_free(own);
        if (!folder.empty() && folder.back() == '\\') folder.pop_back();
        env.dataHome = env.configHome = folder;
    }
    return env;
}
