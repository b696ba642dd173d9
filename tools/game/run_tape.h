// A run in the window kept as a replay, and a replay played in the window.
//
// The recording is written as it goes: a line whenever the held controls
// change and at least once a second, each flushed at once, so that a closed
// window, a crash or a kill leaves every frame but the last second's at most
// on disk. A window that is closed also gets the end lines, where the run
// ended, by which a replay of it can tell a desync.
#pragma once

#include "tools/sim/replay.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RunTape {
    std::FILE* record = nullptr;
    uint32_t held = 0;            // the controls of the run of frames not yet written
    long heldFrames = 0;          // and its length
    std::vector<uint32_t> replay; // the controls being played back
    long frames = 0;              // game frames run so far
};

// Loads a replay to play from the first frame; its seed is in `seed`, 1
// when it names none, as in the sim. False with a message in `error` when the file
// cannot be read or is no replay the window can play.
bool LoadReplay(RunTape& tape, const char* path, uint32_t& seed, std::string& error);
// Starts the recording: the file made anew with the seed of the run.
bool StartRecording(RunTape& tape, const char* path, uint32_t seed);
// Called once per game frame with the controls the player holds; returns
// the controls the game is to run on: the replay's while it lasts, then
// the player's. While recording or replaying only the replay keys count.
uint32_t TapeFrame(RunTape& tape, uint32_t held);
// Writes what is left and the end lines, and closes the recording.
void FinishRecording(RunTape& tape);
