// A submitted run played in the game's own code, headless, from program
// start: what the board keeps of it is only what this finds.
#pragma once

#include "app/run_clock.h"
#include "recording/replay.h"

#include <string>

struct RunFigures {
    bool replays = false;   // it ended exactly where its end lines say
    long frames = 0;        // frames played, every one the recording holds
    std::string difference; // the first end line it missed, "" when it replays
    bool fromTitle = false; // started on the title, as a whole game does
    bool assisted = false;  // its header turned an assist switch on
    RunClock clock{};       // its score, times and the stage it reached
};

// Plays the run in this process. The game's state is global, so a process
// plays one run: the board's verifier runs each in a process of its own.
RunFigures PlayRun(const Replay& replay);

// The figures as one line and back, for the verifier's answer to the board.
std::string FiguresText(const RunFigures& f);
bool ReadFiguresText(const std::string& text, RunFigures& f);
