#include "board/run_play.h"

#include "app/frame_loop.h"
#include "app/top_score.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "recording/run_end.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"

#include <sstream>

// As the sim plays a replay: a `stage` line sends the first frame's game to
// that stage's card. The best score lives only in this run, never in a file.
RunFigures PlayRun(const Replay& replay)
{
    RunFigures f;
    TopScoreFile = "";
    if (StartGame() != 0) {
        f.difference = "the game could not start";
        return f;
    }
    KitSeedRandom(replay.hasSeed ? replay.seed : 1);
    f.fromTitle = !replay.hasStage && !RunIsPractice(replay.kind);
    // A switch turned on at any time makes the whole run an assisted one.
    f.assisted = RunIsAssisted(replay.kind);
    for (const KindLine& line : replay.kindLines) f.assisted = f.assisted || RunIsAssisted(line.kind);
    f.frames = (long)replay.frames.size();
    for (long frame = 1; frame <= f.frames; frame++) {
        HeadlessPadBits = replay.frames[(size_t)frame - 1];
        // The pause menu's choices and the changes of the run's kind, before
        // their frames, as the sim carries them out.
        CarryOutRunChoice(Player, MenuChoiceBefore(replay.menus, (uint64_t)frame));
        CarryOutKindLines(replay.kindLines, (uint64_t)frame);
        ClockFrameBegins(f.clock);
        RunFrame();
        if (frame == 1) StartReplayRun(replay.kind);
        if (frame == 1 && replay.hasStage) {
            Player.world = replay.world;
            Player.stage = replay.stage;
            GoToWorldIntro();
        }
        ClockFrameEnds(f.clock);
    }
    f.difference = FirstDifference(replay, CurrentRunEnd(f.frames));
    f.replays = f.difference.empty();
    StopGame();
    return f;
}

// "replays frames fromTitle assisted finished gameFrames gameScore bestScore reached
// splits (world stage frames)... | difference"
std::string FiguresText(const RunFigures& f)
{
    const RunClock& c = f.clock;
    std::ostringstream out;
    out << f.replays << ' ' << f.frames << ' ' << f.fromTitle << ' ' << f.assisted << ' ' << c.gameFinished << ' '
        << c.gameFrames << ' ' << c.gameScore << ' ' << c.bestScore << ' ' << c.reached << ' ' << c.splitCount;
    for (int i = 0; i < c.splitCount; i++)
        out << ' ' << c.splits[i].world << ' ' << c.splits[i].stage << ' ' << c.splits[i].frames;
    out << " |" << f.difference;
    return out.str();
}

bool ReadFiguresText(const std::string& text, RunFigures& f)
{
    f = RunFigures{};
    RunClock& c = f.clock;
    std::istringstream in(text);
    if (!(in >> f.replays >> f.frames >> f.fromTitle >> f.assisted >> c.gameFinished >> c.gameFrames >> c.gameScore >>
          c.bestScore >> c.reached >> c.splitCount))
        return false;
    if (c.splitCount < 0 || c.splitCount > MaxSplits) return false;
    for (int i = 0; i < c.splitCount; i++)
        if (!(in >> c.splits[i].world >> c.splits[i].stage >> c.splits[i].frames)) return false;
    std::string rest;
    std::getline(in, rest);
    if (rest.size() < 2 || rest.compare(0, 2, " |") != 0) return false;
    f.difference = rest.substr(2);
    return true;
}
