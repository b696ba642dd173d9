// Split timers told of the run as it goes, outside the game's frame: the
// game only ever reads nothing back from them, so every replay plays as
// before.
//
// LiveSplit Server, over TCP at settings.ini's `livesplit = HOST:PORT`
// (off when empty), with its text commands, each line ending in CR LF:
//
//   a run starts      reset, starttimer, initgametime, pausegametime,
//                     setgametime 0:00:00.000
//   every frame       setgametime H:MM:SS.mmm
//   a stage cleared   setgametime (the frame it was cleared), split
//   the closing room  setgametime (the run's time), split
//   a game over       reset
//
// Game time is the run's frames at 60 a second; the timer's own clock is
// held (pausegametime) so only the game's frames move it. The socket never
// waits: a timer that is not there is tried again once a second, one that
// stops reading is dropped once 64 KiB wait for it, and one found mid-run is
// told the run is going at its time so far.
//
// And the memory block autosplitters read (app/autosplit_block.h), updated
// every game frame.
#pragma once

#include "app/run_clock.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the link to LiveSplit has done so far, for the tests and the log.
struct SplitLinkFigures {
    long attempts = 0;  // connections tried
    long connected = 0; // and made
    long dropped = 0;   // connections given up: broken, closed or not reading
    size_t waiting = 0; // bytes not yet taken by the system
    size_t mostWaiting = 0;
};

extern SplitLinkFigures SplitLink;

// Frames between tries of a timer that is not there.
constexpr long SplitRetryFrames = 60;
// Bytes waiting for a timer before it is dropped as not reading.
constexpr size_t SplitWaitingMost = 64u << 10;

// Called once after each game frame, with the run's clock as the frame left
// it: the memory block, then LiveSplit (a change of the address in Settings
// drops the old connection).
void TellSplitTimers(const RunClock& clock);
// Closes the connection and forgets the run, as at a program's start.
void ResetSplitTimers();

// "H:MM:SS.mmm" of frames at 60 a second, the milliseconds cut.
std::string SplitTimeText(long frames);
// Splits "HOST:PORT" ("[::1]:16834" for IPv6); false when it is no address.
bool ReadSplitAddress(const std::string& text, std::string& host, int& port);
