#include "recording/run_tape.h"

#include "app/assist_mark.h"
#include "app/frame_loop.h"
#include "app/reached_stage.h"
#include "app/run_timer.h"
#include "app/split_timers.h"
#include "menus/menus.h"
#include "platform/file_calls.h"
#include "platform/frame_pace.h"
#include "platform/kit.h"
#include "recording/run_end.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr long FramesPerLine = 60; // a line at least once a second

// The bits of the keys a replay can hold: U D L R J X S.
uint32_t ReplayKeyMask()
{
    uint32_t mask = 0;
    for (char k : std::string("UDLRJXS")) mask |= KeyBits(k);
    return mask;
}

void Say(const RunTape& tape, const std::string& what)
{
    std::fprintf(stderr, "koble-pipsa: %s: %s\n", tape.path.c_str(), what.c_str());
}

// Hands every waiting line to the system after the whole lines already in
// the file. A write that stops part-way is cut back off, so the file never
// ends in half a line, and the lines wait for the next try.
void WriteWaiting(RunTape& tape)
{
    size_t done = 0;
    while (done < tape.waiting.size()) {
        const long wrote = WriteFileAt(tape.record, tape.waiting.data() + done, tape.waiting.size() - done,
                                       tape.writtenBytes + (long long)done);
        if (wrote <= 0) break;
        done += (size_t)wrote;
    }
    if (done == tape.waiting.size()) {
        tape.writtenBytes += (long long)done;
        tape.writtenFrames += tape.waitingFrames;
        tape.waiting.clear();
        tape.waitingFrames = 0;
        return;
    }
    std::string why = std::strerror(errno);
    if (const int cut = CutFile(tape.record, tape.writtenBytes))
        why += std::string(" (and cannot cut back: ") + std::strerror(cut) + ")";
    if (tape.failure.empty())
        Say(tape, "cannot write: " + why + "; the run waits in memory and is written as soon as it can be");
    tape.failure = why;
}

void AddLine(RunTape& tape, const std::string& line, long frames)
{
    tape.waiting += line;
    tape.waitingFrames += frames;
    WriteWaiting(tape);
}

std::string HeldLine(const RunTape& tape)
{
    std::string keys;
    for (char k : std::string("UDLRJXS"))
        if (tape.held & KeyBits(k)) keys += k;
    return std::to_string(tape.heldFrames) + " " + (keys.empty() ? "-" : keys) + "\n";
}

// The held run of frames goes to the run kept, and to the file while one is
// being written.
void WriteHeld(RunTape& tape)
{
    if (tape.heldFrames == 0) return;
    const std::string line = HeldLine(tape);
    tape.kept += line;
    if (tape.record >= 0) AddLine(tape, line, tape.heldFrames);
    tape.heldFrames = 0;
}

// The end lines for the frames run so far, the file pushed to the disk and
// closed, and a word on anything that did not reach it.
void CloseRecording(RunTape& tape)
{
    WriteHeld(tape);
    AddLine(tape, EndLinesText(CurrentRunEnd(tape.frames)), 0);
    const bool whole = tape.waiting.empty();
    std::string syncFailure;
    if (const int synced = whole ? SyncFile(tape.record) : 0) syncFailure = std::strerror(synced);
    if (const int closed = CloseFile(tape.record); closed != 0 && syncFailure.empty())
        syncFailure = std::strerror(closed);
    tape.record = -1;
    if (!whole)
        Say(tape, "the file holds the run up to frame " + std::to_string(tape.writtenFrames) +
                      " only, without its end (" + tape.failure + ")");
    else if (!syncFailure.empty()) Say(tape, "cannot push the recording to the disk: " + syncFailure);
    else if (!tape.failure.empty()) Say(tape, "the whole run is in the file after all");
}

} // namespace

bool LoadReplay(RunTape& tape, const char* path, uint32_t& seed, std::string& error)
{
    Replay replay;
    if (!ReadReplayFile(path, replay, error)) return false;
    seed = replay.seed;
    TakeReplay(tape, replay);
    return true;
}

void TakeReplay(RunTape& tape, Replay& replay)
{
    tape.replayKind = replay.kind;
    tape.kindLines = std::move(replay.kindLines);
    tape.replay = std::move(replay.frames);
    tape.menus = std::move(replay.menus);
    tape.startsAtStage = replay.hasStage;
    tape.startWorld = replay.world;
    tape.startStage = replay.stage;
}

bool StartRecording(RunTape& tape, const char* path, uint32_t seed, std::string& error)
{
    tape.record = CreateFileToWrite(path);
    if (tape.record < 0) {
        error = std::strerror(errno);
        return false;
    }
    tape.path = path;
    AddLine(tape,
            "# KOBLE PIPSA, a run recorded in the window\nversion " GAME_VERSION "\nseed " + std::to_string(seed) +
                "\n" + RunKindHeaderText(CurrentRunKind),
            0);
    return true;
}

uint32_t TapeFrame(RunTape& tape, uint32_t held)
{
    const bool taped = !tape.path.empty() || !tape.replay.empty();
    uint32_t bits = taped ? held & ReplayKeyMask() : held;
    if (tape.frames < (long)tape.replay.size()) bits = tape.replay[tape.frames];
    if (tape.record >= 0 && tape.frames == (long)MaxReplayFrames) {
        CloseRecording(tape);
        Say(tape, "the recording stops at a day of play (" + std::to_string(MaxReplayFrames) +
                      " frames), the longest a replay may be; the game goes on");
    }
    tape.frames++;
    if (tape.heldFrames > 0 && (bits != tape.held || tape.heldFrames == FramesPerLine)) WriteHeld(tape);
    tape.held = bits;
    tape.heldFrames++;
    return bits;
}

// The run's kind changed between two frames, by a practice started or a
// switch of the assist: the lines that say so, before the next frame.
static void TapeKind(RunTape& tape, bool practiceStarts)
{
    if (TapeReplaying(tape)) CarryOutKindLines(tape.kindLines, (uint64_t)tape.frames + 1);
    const std::string lines = RunKindChangeText(tape.lastKind, CurrentRunKind, practiceStarts);
    tape.lastKind = CurrentRunKind;
    // Before the first frame the header says it.
    if (tape.frames == 0 || lines.empty()) return;
    WriteHeld(tape);
    tape.kept += lines;
    if (tape.record >= 0) AddLine(tape, lines, 0);
}

int TapeChoice(RunTape& tape, int chosen)
{
    if (TapeReplaying(tape)) chosen = MenuChoiceBefore(tape.menus, (uint64_t)tape.frames + 1);
    if (chosen == 0) return chosen;
    WriteHeld(tape);
    const std::string line = std::string("menu ") + MenuLineWord(chosen) + "\n";
    tape.kept += line;
    if (tape.record >= 0) AddLine(tape, line, 0);
    return chosen;
}

bool TapeReplaying(const RunTape& tape) { return tape.frames < (long)tape.replay.size(); }

int RunWindowFrame(RunTape& tape)
{
    if (BeginFrame() != 0) return 1;
    const uint32_t held = KitReadPadState();
    const bool player = !TapeReplaying(tape);
    // Escape pressed while a replay is watched is no press once it ends.
    if (!player) KitBackPressed();
    if (player && RunMenus(Player, PadHold, held)) return 0;
    CarryOutRunChoice(Player, TapeChoice(tape, player ? TakeMenuChoice() : NoRunChoice));
    const int32_t practice = player ? TakePracticeChoice() : -1;
    if (practice >= 0) StartPractice(Player, practice);
    TapeKind(tape, practice >= 0);
    TimeFrameBegins();
    StepGame(TapeFrame(tape, player ? ControlsForGame(PadHold, held) : held));
    if (tape.frames == 1 && !tape.replay.empty()) {
        StartReplayRun(tape.replayKind);
        tape.lastKind = CurrentRunKind;
    }
    if (tape.frames == 1 && tape.startsAtStage) {
        Player.world = tape.startWorld;
        Player.stage = tape.startStage;
        GoToWorldIntro();
    }
    if (tape.frames == 1) tape.keptKind = CurrentRunKind;
    TimeFrameEnds(CurrentRunKind);
    TellSplitTimers(Timer.clock);
    DrawRunTimer();
    DrawAssistMark();
    PaceSpeedPercent = CurrentRunKind.assistSpeedPercent;
    if (player) NoteReachedStage(Player);
    if (player) AfterGameFrame(Player);
    return 0;
}

std::string RunSoFar(const RunTape& tape)
{
    return "# KOBLE PIPSA, a run kept with a personal best\nversion " GAME_VERSION "\nseed " +
           std::to_string(tape.seed) + "\n" + RunKindHeaderText(tape.keptKind) + tape.kept +
           (tape.heldFrames > 0 ? HeldLine(tape) : "") + EndLinesText(CurrentRunEnd(tape.frames));
}

void FinishRecording(RunTape& tape)
{
    if (tape.record >= 0) CloseRecording(tape);
}
