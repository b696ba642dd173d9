// The sim's scratch folder on Windows: a folder of its own in the player's
// temporary folder, named after the process and made new, removed when the
// sim returns or exits, and when Ctrl-C, Ctrl-Break or a closed console
// ends it.
#include "app/top_score.h"
#include "platform/windows/wide_text.h"
#include "tools/sim/scratch_folder.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Made before any console event can come, so that removing needs no memory.
std::wstring Folder;
std::string FolderName; // the folder in UTF-8, for ScratchFolder
std::string ScorePath;  // the game's name for the best-score file, in UTF-8
std::wstring ScoreFile;
std::wstring ScoreTemp;

// The folders tried before giving up: another process's of the same number,
// left by a crash, is passed over.
constexpr int FolderTries = 100;

void RemoveFolder()
{
    if (Folder.empty()) return;
    DeleteFileW(ScoreTemp.c_str());
    DeleteFileW(ScoreFile.c_str());
    RemoveDirectoryW(Folder.c_str());
}

// The event goes on to the default handler, which ends the sim.
BOOL WINAPI RemoveOnConsoleEvent(DWORD)
{
    RemoveFolder();
    return FALSE;
}

} // namespace

bool UseScratchFolder(const char* name, std::string& error)
{
    std::vector<wchar_t> temp(MAX_PATH + 1);
    const DWORD length = GetTempPathW((DWORD)temp.size(), temp.data());
    if (length == 0 || length >= temp.size()) {
        error = "cannot find the temporary folder (Windows error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    const std::wstring base = std::wstring(temp.data(), length) + L"koble-pipsa-" + WideText(name) + L"-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-";
    DWORD why = ERROR_ALREADY_EXISTS;
    for (int i = 0; i < FolderTries && Folder.empty() && why == ERROR_ALREADY_EXISTS; i++) {
        const std::wstring folder = base + std::to_wstring(i);
        if (CreateDirectoryW(folder.c_str(), nullptr)) Folder = folder;
        else why = GetLastError();
    }
    if (Folder.empty()) {
        error =
            "cannot make a scratch folder in " + Utf8Text(temp.data()) + " (Windows error " + std::to_string(why) + ")";
        return false;
    }
    FolderName = Utf8Text(Folder.c_str());
    ScorePath = FolderName + "\\SaveData.dat";
    TopScoreFile = ScorePath.c_str();
    ScoreFile = WideText(ScorePath.c_str());
    ScoreTemp = WideText(TopScoreTempFile().c_str());
    std::atexit(RemoveFolder);
    SetConsoleCtrlHandler(RemoveOnConsoleEvent, TRUE);
    return true;
}

const std::string& ScratchFolder() { return FolderName; }
