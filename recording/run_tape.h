// A run in the window kept as a replay, and a replay played in the window.
//
// The recording is written as it goes: a line whenever the held controls
// change and at least once a second, each handed to the system at once, so
// that a closed window, a crash or a kill leaves every frame but the last
// second's at most in the file. A window that is closed also gets the end
// lines, where the run ended, by which a replay of it can tell a desync, and
// the file is pushed to the disk.
//
// The file only ever holds whole lines. A write that fails (a full disk)
// is said once and cut back to the last whole line; the lines not written
// wait in memory and go out with the next one, so space that comes back
// leaves no hole. A recording that ends with lines still waiting says up to
// which frame the file holds the run.
//
// A recording stops at a day of play, the longest replay the readers take:
// the end lines are written there and the game goes on unrecorded.
#pragma once

#include "recording/replay.h"

#include <cstdint>
#include <string>
#include <vector>

struct RunTape {
    int record = -1;                 // the recording's file, -1 when none is open
    std::string path;                // its name, kept for the messages
    std::string waiting;             // whole lines not yet in the file
    long waitingFrames = 0;          // the frames those lines hold
    long long writtenBytes = 0;      // the file's length: whole lines only
    long writtenFrames = 0;          // the frames the file holds
    std::string failure;             // why a write failed, "" while none has
    uint32_t held = 0;               // the controls of the run of frames not yet written
    long heldFrames = 0;             // and its length
    std::vector<uint32_t> replay;    // the controls being played back
    std::vector<MenuLine> menus;     // and its menu choices
    RunKind replayKind;              // and the kind of run its header names
    std::vector<KindLine> kindLines; // and its changes of that kind
    RunKind lastKind;                // the kind the recording's lines have said so far
    bool startsAtStage = false;      // a replay that starts at a stage's card,
    int startWorld = 0;              // its world
    int startStage = 0;              // and stage, each counted from 0
    long frames = 0;                 // game frames run so far
    // The whole run, recorded to a file or not, for a personal best to keep
    // with it: its seed, and its lines so far but the held run of frames.
    uint32_t seed = 1;
    RunKind keptKind; // as it was on the first frame
    std::string kept;
};

// Loads a replay to play from the first frame; its seed is in `seed`, 1
// when it names none, as in the sim. False with a message in `error` when the file
// cannot be read or is no replay the window can play.
bool LoadReplay(RunTape& tape, const char* path, uint32_t& seed, std::string& error);
// Takes a replay already read to play from the first frame: its controls,
// menu choices, kind and starting stage move to the tape; its seed and end
// lines stay in `replay`.
void TakeReplay(RunTape& tape, Replay& replay);
// Starts the recording: the file made anew with the seed and the kind of
// the run (CurrentRunKind). False
// with the system's reason in `error` when it cannot be made.
bool StartRecording(RunTape& tape, const char* path, uint32_t seed, std::string& error);
// Called once per game frame with the controls the player holds; returns
// the controls the game is to run on: the replay's while it lasts, then
// the player's. While recording or replaying only the replay keys count.
uint32_t TapeFrame(RunTape& tape, uint32_t held);
// Called before TapeFrame with the menu choice the player made for the next
// frame (RunChoice, 0 for none); returns the choice the game is to carry
// out: the replay's while it lasts, then the player's, which a recording
// keeps as a `menu` line.
int TapeChoice(RunTape& tape, int chosen);
// True while a replay's frames are still being played.
bool TapeReplaying(const RunTape& tape);
// One frame of the window with its player: the menus', or a game frame
// through the tape (the replay's controls and choices while it lasts; a
// replay being watched opens no menu, and one that starts at a stage goes
// to its card after the first frame, as the sim plays it). After a game
// frame the split timers hear of the run (app/split_timers.h). Nonzero once
// the window has been closed, and then no frame ran.
int RunWindowFrame(RunTape& tape);
// The run so far as a recording of its own, from its first frame to this
// one, with its end lines: what a personal best keeps of the run that made it.
std::string RunSoFar(const RunTape& tape);
// Writes what is left and the end lines, pushes the file to the disk and
// closes it.
void FinishRecording(RunTape& tape);
