// The game's command line: a table of options, read into one record.
#pragma once

#include <string>

struct GameOptions {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool check = false;
    std::string record;   // the file the run is recorded to, empty for none
    std::string replay;   // the replay played back first, empty for none
    std::string scale;    // "auto", "whole", "fill", or empty for as settings.ini says
    std::string renderer; // "auto", "gpu", "cpu", or empty for auto
    std::string submit;   // a recording to send to a scoreboard, empty for none
    std::string board;    // the scoreboard's address, empty for board.ini's
    std::string name;     // the player's name on the board, empty for board.ini's
};

// Reads argv[1 ..]. 0 when every argument was understood; 2 (the exit
// status for a wrong command line) with error saying what was wrong.
int ReadOptions(int argc, const char* const* argv, GameOptions& options, std::string& error);

// The --help text: how to start the game, its options and controls, and
// where the best score and the keys are kept ("" when nowhere), and where a
// problem is reported.
std::string UsageText(const std::string& saveFile, const std::string& controlsFile, const std::string& issueTracker);
