// The board's verifiers: each run played by `koble-pipsa-board --verify` in
// a process of its own, at most one per worker at once, within a frame and
// a time budget, so that a hostile run can neither stall the board nor touch
// another run's game.
#pragma once

#include "board/run_play.h"

#include <condition_variable>
#include <mutex>
#include <string>

struct Verifier {
    std::string program; // this program, started again with --verify
    std::string gameDir; // the game folder the verifier plays in
    long frameBudget;    // the most frames a run may hold
    int seconds;         // the most a run may take to play
    int workers;         // runs played at once
    std::mutex lock;
    std::condition_variable freed;
    int busy = 0;
};

enum class Verified { Played, TooSlow, Failed };

// Plays the recording's text in a verifier process and reads what it found.
// TooSlow when it ran past the time budget (the process is killed), Failed
// with why in `error` when the process could not be run or answered nothing.
Verified VerifyRun(Verifier& v, const std::string& text, RunFigures& figures, std::string& error);

// The verifier's side, for --verify: the recording on standard input, the
// figures' line on standard output. The exit status is 0 when it played.
int RunVerifier(const std::string& gameDir);
