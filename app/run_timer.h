// The run's timer as the player sees it: the game time on the status line
// (when the options ask for it), each stage's split against its personal
// best over the stage-clear pause, the whole game's time in the closing
// room, the bests kept, and the ghost of the stage's best beside her.
//
// It runs the run's clock (app/run_clock.h) around each game frame exactly as
// the sim does, so it shows the figures `koble-pipsa-sim --splits` prints,
// and it draws only after the game frame, over its picture: nothing of it
// reaches the game, and a menu, the pause or a window in the background run
// no game frame, so they count for nothing. The sim and the board never
// draw it; `koble-pipsa-sim --timer` does, for a look at it.
//
// A program with a player runs:
//
//     TimeFrameBegins();
//     StepGame(...);
//     TimeFrameEnds(CurrentRunKind);
//     DrawRunTimer();
#pragma once

#include "app/personal_bests.h"
#include "app/run_clock.h"
#include "stage/run_kind.h"

#include <string>
#include <vector>

// The split on show: a stage's, or the whole game's at the closing room.
struct ShownSplit {
    bool showing = false;
    std::string name; // "1-1" .. "3-4", or "game"
    long frames = 0;
    bool hadBest = false; // a best was kept before this run
    long bestFrames = 0;  // and its frames
};

struct RunTimer {
    RunClock clock;
    long stageFramesBefore = 0;
    bool stageRunningBefore = false;
    bool gameFinishedBefore = false;
    int32_t scrollXBefore = 0; // the camera the frame drew with
    // The stage being timed: her path so far, and its best.
    std::vector<GhostPoint> path;
    PersonalBest stageBest;
    ShownSplit split;
};

extern RunTimer Timer;
// Where the bests are kept (the folder of the best score); "" keeps none.
extern std::string BestsPlace;
// The run so far as a recording, kept beside a new best; nullptr keeps an
// empty one.
extern std::string (*RecordingOfRun)();

// A timer with nothing counted, as at a program's start.
void ResetRunTimer();
// Called just before each game frame.
void TimeFrameBegins();
// Called just after it: the clock, her path, the split and the bests. A run
// with an assist on keeps its bests apart, and a practice keeps no whole-game
// best.
void TimeFrameEnds(const RunKind& kind);
// After the game frame, over its picture: the ghost, the game time on the
// status line when the options show it, and the split on show.
void DrawRunTimer();

// "-0:01.25" or "+0:00.50": frames against a best's, hundredths cut.
std::string DifferenceText(long frames, long bestFrames);
// Where she is after this frame, as a ghost keeps it.
GhostPoint GhostPointNow();
