// A tool's scratch folder: a fresh folder in the temporary folder (TMPDIR,
// else /tmp) for the best-score file the tool plays with, so that a
// player's is never touched. It is removed however the tool ends: returning
// from main, exit, or SIGINT, SIGTERM, SIGHUP or SIGPIPE (the tool then
// dies of the signal as it would have).
#pragma once

#include <string>

// Makes the folder ("koble-pipsa-NAME-XXXXXX") and points the game's
// best-score file into it. False, with why in error, when it cannot be made.
bool UseScratchFolder(const char* name, std::string& error);

// The folder made, "" before.
const std::string& ScratchFolder();
