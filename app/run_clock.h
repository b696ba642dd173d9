// The run's clock and figures: game time, each stage's time, the score and
// the stage reached, all in frames. It only watches: whoever runs the frames
// (the sim, the board's verifier, the window) calls it around each game
// frame, and it changes nothing the game reads, so every replay plays as
// before.
//
// Game time runs from the start press on the title to the frame the closing
// room's card comes up. A stage's time runs from its first play frame to the
// frame she touches the goal or its boss is beaten, lost lives and their
// cards included. Neither counts a paused frame.
#pragma once

#include <cstdint>

// One stage finished: which, and in how many frames.
struct StageSplit {
    int32_t world; // 0 to 2, as the record counts it
    int32_t stage; // 0 to 3
    long frames;
};

// Every stage of the three worlds, once each in a whole game.
constexpr int MaxSplits = 12;

struct RunClock {
    // What the frame found as it began, for the next ClockFrameEnds.
    int32_t sceneBefore;
    int32_t titlePhaseBefore;
    // The whole game: started by a press on the title, finished at the
    // closing room. A game over before that starts it afresh at the next press.
    bool gameRunning;
    bool gameFinished;
    long gameFrames;
    int32_t gameScore; // the score as the closing room came up
    // The stage being timed, from its first play frame.
    bool stageRunning;
    int32_t stageWorld;
    int32_t stageStage;
    long stageFrames;
    StageSplit splits[MaxSplits];
    int splitCount;
    // The run: the best score it showed and the furthest stage it entered
    // (world * 4 + stage; the closing room is 12), -1 before any.
    int32_t bestScore;
    int32_t reached;
};

// A clock with nothing counted, for a run about to start.
RunClock NewRunClock();
// Called just before each game frame.
void ClockFrameBegins(RunClock& c);
// Called just after it, once whoever runs it has done with the frame.
void ClockFrameEnds(RunClock& c);

// "M:SS.hh": minutes, seconds and hundredths of frames at 60 a second, the
// hundredths cut, never rounded up. Fits in 24 characters.
void FormatGameTime(long frames, char* out, int size);
// The status line's name of a stage counted as `reached` is: "1-1" .. "3-4", "4-1".
void StageName(int32_t world, int32_t stage, char* out, int size);
