/*
 * Stands between the player's controls and the game, swapping in a loaded replay and writing down
 * what the game was given. TapeFrame gathers equal frames into one run, and WriteHeld puts each
 * run out as a line. Loading and starting come before the first TapeFrame, finishing after the
 * last.
 */
#include "tools/game/run_tape.h"

#include "tools/sim/run_end.h"

namespace {

constexpr long FramesPerLine = 60; // a line at least once a second

// The bits of the keys a replay can hold: U D L R J X S.
uint32_t ReplayKeyMask()
{
    uint32_t mask = 0;
    for (char k : std::string("UDLRJXS")) mask |= KeyBits(k);
    return mask;
}

// Sixty frames of right and run become "60 RX", and frames with nothing held get "-" for the keys.
// An empty run writes nothing.
void WriteHeld(RunTape& tape)
{
    if (tape.heldFrames == 0) return;
    std::string keys;
    for (char k : std::string("UDLRJXS"))
        if (tape.held & KeyBits(k)) keys += k;
    std::fprintf(tape.record, "%ld %s\n", tape.heldFrames, keys.empty() ? "-" : keys.c_str());
    std::fflush(tape.record);
    tape.heldFrames = 0;
}

} // namespace

bool LoadReplay(RunTape& tape, const char* path, uint32_t& seed, std::string& error)
{
    Replay replay;
    if (!ReadReplayFile(path, replay, error)) return false;
    if (replay.hasStage) {
        error = "it starts at a stage; koble-pipsa-sim plays such replays";
        return false;
    }
    // Reached only once the replay is accepted, so a refusal leaves the seed and the tape as they
    // were.
    seed = replay.seed;
    tape.replay = std::move(replay.frames);
    return true;
}

bool StartRecording(RunTape& tape, const char* path, uint32_t seed)
{
    tape.record = std::fopen(path, "w");
    if (!tape.record) return false;
    std::fprintf(tape.record, "# KOBLE PIPSA, a run recorded in the window\nseed %u\n", seed);
    return std::fflush(tape.record) == 0;
}

uint32_t TapeFrame(RunTape& tape, uint32_t held)
{
    const bool taped = tape.record || !tape.replay.empty();
    // A control with no replay letter would affect the game yet be missing from the recording, so
    // it is dropped here.
    uint32_t bits = taped ? held & ReplayKeyMask() : held;
    if (tape.frames < (long)tape.replay.size()) bits = tape.replay[tape.frames];
    tape.frames++;
    if (!tape.record) return bits;
    // The old run must go out before `held` is overwritten. Holding the same keys for 130 frames
    // gives lines of 60, 60 and 10.
    if (tape.heldFrames > 0 && (bits != tape.held || tape.heldFrames == FramesPerLine)) WriteHeld(tape);
    tape.held = bits;
    tape.heldFrames++;
    return bits;
}

void FinishRecording(RunTape& tape)
{
    if (!tape.record) return;
    WriteHeld(tape);
    WriteEndLines(tape.record, CurrentRunEnd(tape.frames));
    std::fclose(tape.record);
    tape.record = nullptr;
}
