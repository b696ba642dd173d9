// Sending a recording to a scoreboard (koble-pipsa-board), only when the
// player asks with --submit: the game never sends a run on its own, and has
// no board's address until the player gives one, on the command line or as
// `address = URL` in board.ini in the settings folder (with `name = NAME`).
#pragma once

#include <string>

// Sends the recording, prints what the board found, and returns the exit
// status: 0 for a verified run, 3 for one that does not replay, 1 when it
// could not be sent or was refused, 2 when no board or name was given.
int SubmitRun(const std::string& file, std::string board, std::string name, const std::string& settingsFolder);
