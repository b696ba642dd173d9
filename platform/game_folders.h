// Where the game finds its pictures and sounds, keeps its best score and
// reads the player's settings.
#pragma once

#include <string>

// The parts of the environment the lookup reads; empty when unset.
struct FolderEnvironment {
    std::string currentFolder;
    std::string programFolder; // the folder holding the running executable
    std::string home;
    std::string dataHome;   // XDG_DATA_HOME
    std::string configHome; // XDG_CONFIG_HOME
    std::string stateHome;  // XDG_STATE_HOME
};

struct GameFolders {
    bool found = false;
    std::string data;     // "" for the current folder
    std::string saveFile; // "" when there is no home folder to keep it in
    std::string settings; // controls.ini, gamecontrollerdb.txt, window.ini; "" for none
    std::string log;      // what the game said in its last runs; "" for none
    std::string looked;   // the folders tried for the data, one a line
};

// A build started in its own game folder (the one holding its program and
// image/) keeps data and best score there. Otherwise the data beside the
// program, as installed (../share/games/koble-pipsa) or as built (its own
// folder), and the best score in the player's data folder. The folder the
// game is started in is never taken otherwise.
GameFolders FindGameFolders(const FolderEnvironment& env);

// Makes the folder the best score goes in, so the first game's score is
// kept; false, with why in error, when it cannot be made.
bool MakeSaveFolder(const GameFolders& folders, std::string& error);

// A file of the settings folder, "" without one, written with the system's
// own separator so a path shown to the player has one kind of slash.
std::string SettingsFolderFile(const GameFolders& folders, const char* name);

// path as an absolute one, for showing the player where a file is.
std::string AbsolutePath(const std::string& path);

// The environment of this process.
FolderEnvironment ThisProcessEnvironment();
