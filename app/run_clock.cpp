#include "app/run_clock.h"

#include "app/frame_loop.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"

#include <cstdio>

namespace {

constexpr int32_t ClosingWorld = 3;
constexpr long FramesPerSecond = 60;

bool OnTitle(int32_t scene) { return scene == Load || scene == EnterTitle || scene == Title; }

// A game over, or the way out of the closing room, in this frame.
bool ReturnedToTitle(const RunClock& c) { return OnTitle(SceneId) && !OnTitle(c.sceneBefore); }

// The press that leaves the title: its frame is the game's first.
void WatchStartPress(RunClock& c)
{
    if (c.sceneBefore != Title || c.titlePhaseBefore != 0 || TitlePhase != 1 || c.gameFinished) return;
    c.gameRunning = true;
    c.gameFrames = 0;
}

// A frame the pause held counts for nothing: the press that pauses stops the
// game in that frame, and the press that goes on plays its frame.
bool FramePlayed() { return Player.paused == 0; }

void WatchStage(RunClock& c)
{
    if (!c.stageRunning && c.sceneBefore == Play && Player.world != ClosingWorld && Player.stageClear == 0) {
        c.stageRunning = true;
        c.stageWorld = Player.world;
        c.stageStage = Player.stage;
        c.stageFrames = 0;
    }
    if (!c.stageRunning) return;
    if (FramePlayed()) c.stageFrames++;
    if (Player.stageClear == 1) {
        if (c.splitCount < MaxSplits) c.splits[c.splitCount++] = StageSplit{c.stageWorld, c.stageStage, c.stageFrames};
        c.stageRunning = false;
    }
    // A game over leaves the stage untimed.
    if (ReturnedToTitle(c)) c.stageRunning = false;
}

void WatchGame(RunClock& c)
{
    if (!c.gameRunning) return;
    if (FramePlayed()) c.gameFrames++;
    if (SceneId == WorldIntro && Player.world == ClosingWorld) {
        c.gameRunning = false;
        c.gameFinished = true;
        c.gameScore = Player.score;
    }
    if (ReturnedToTitle(c)) c.gameRunning = false;
}

void WatchRun(RunClock& c)
{
    if (Player.score > c.bestScore) c.bestScore = Player.score;
    if (SceneId != WorldIntro && SceneId != PrepareStage && SceneId != Play) return;
    const int32_t stage = Player.world * 4 + Player.stage;
    if (stage > c.reached) c.reached = stage;
}

} // namespace

RunClock NewRunClock()
{
    RunClock c{};
    c.reached = -1;
    return c;
}

void ClockFrameBegins(RunClock& c)
{
    c.sceneBefore = SceneId;
    c.titlePhaseBefore = TitlePhase;
}

void ClockFrameEnds(RunClock& c)
{
    WatchStartPress(c);
    WatchStage(c);
    WatchGame(c);
    WatchRun(c);
}

void FormatGameTime(long frames, char* out, int size)
{
    const long hundredths = frames * 100 / FramesPerSecond;
    std::snprintf(out, (size_t)size, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

void StageName(int32_t world, int32_t stage, char* out, int size)
{
    std::snprintf(out, (size_t)size, "%d-%d", (int)world + 1, (int)stage + 1);
}
