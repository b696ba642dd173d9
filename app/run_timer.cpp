#include "app/run_timer.h"

#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "hero/hero_assets.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"

#include <cstdlib>

RunTimer Timer;
std::string BestsPlace;
std::string (*RecordingOfRun)();

namespace {

// See-through enough to tell from her, clear enough to follow in the dark.
constexpr int GhostOpacity = 110;
// Under the status line's texts, right of the lives, clear of every one.
constexpr int TimerX = 190;
constexpr int TimerY = 56;
// A stage's split in the sky, clear of the goal's picture; the game's just
// under the status line, above the closing room's texts, in the timer's place.
constexpr int StageSplitY = 96;
constexpr int GameSplitY = 60;

std::string TimeText(long frames)
{
    char text[24];
    FormatGameTime(frames, text, sizeof text);
    return text;
}

bool OnTitle() { return SceneId == Load || SceneId == EnterTitle || SceneId == Title; }

int32_t PictureIndex(int32_t sprite)
{
    for (int i = 0; i < 4; i++)
        if (HeroSmallTiles[i] == sprite) return i;
    for (int i = 0; i < 12; i++)
        if (HeroBigTiles[i] == sprite) return 4 + i;
    return -1;
}

int32_t PictureOfIndex(int32_t index) { return index < 4 ? HeroSmallTiles[index] : HeroBigTiles[index - 4]; }

std::string Recording() { return RecordingOfRun ? RecordingOfRun() : std::string(); }

void StageStarts(const RunKind& kind)
{
    Timer.path.clear();
    Timer.split.showing = false;
    Timer.stageBest = BestsPlace.empty() ? PersonalBest{}
                                         : ReadBest(BestsFolder(BestsPlace, RunIsAssisted(kind)),
                                                    BestName(Timer.clock.stageWorld, Timer.clock.stageStage));
}

void ShowSplit(const std::string& name, long frames, const PersonalBest& best)
{
    Timer.split = ShownSplit{true, name, frames, best.kept, best.frames};
}

// A best beaten is kept at once, with the run that beat it.
void StageFinished(const RunKind& kind)
{
    const long frames = Timer.clock.stageFrames;
    const std::string name = BestName(Timer.clock.stageWorld, Timer.clock.stageStage);
    ShowSplit(name, frames, Timer.stageBest);
    if (BestsPlace.empty() || !BeatsBest(frames, Timer.stageBest)) return;
    PersonalBest best;
    best.kept = true;
    best.frames = frames;
    best.ghost = Timer.path;
    WriteBest(BestsFolder(BestsPlace, RunIsAssisted(kind)), name, best, Recording());
}

void GameFinished(const RunKind& kind)
{
    const long frames = Timer.clock.gameFrames;
    // A practice run starts part-way: it has no whole game to time.
    if (RunIsPractice(kind)) return;
    const std::string folder = BestsFolder(BestsPlace, RunIsAssisted(kind));
    const PersonalBest old = BestsPlace.empty() ? PersonalBest{} : ReadBest(folder, GameBestName);
    ShowSplit(GameBestName, frames, old);
    if (BestsPlace.empty() || !BeatsBest(frames, old)) return;
    PersonalBest best;
    best.kept = true;
    best.frames = frames;
    WriteBest(folder, GameBestName, best, Recording());
}

void DrawGhost()
{
    const RunClock& c = Timer.clock;
    const std::vector<GhostPoint>& ghost = Timer.stageBest.ghost;
    if (!Settings.showGhost || !c.stageRunning || SceneId != Play || c.stageFrames < 1) return;
    if (c.stageFrames > (long)ghost.size()) return;
    const GhostPoint& g = ghost[(size_t)c.stageFrames - 1];
    if (g.picture < 0) return;
    KitSetAlphaBlend(GhostOpacity);
    KitDrawImageCentred(g.x - Timer.scrollXBefore, ScreenY(g.y), 2.0, 0, PictureOfIndex(g.picture), 1, g.facing != 1);
    KitBlendOff();
}

// The game's texts wear their own outline, so they read over anything.
void DrawText(int x, int y, double scale, uint32_t colour, const std::string& text)
{
    KitDrawFormattedText(x, y, scale, scale, colour, HudFont, "%s", text.c_str());
}

// A stage's over its stage-clear pause, the game's in the closing room.
bool SplitShown()
{
    const ShownSplit& s = Timer.split;
    const bool over = s.name != GameBestName ? SceneId == Play && Player.stageClear != 0
                                             : InClosingRoom(Player) && (SceneId == WorldIntro || SceneId == Play);
    return Settings.showTimer && s.showing && over;
}

// The split across the picture's top: what was timed and its time, then
// how it stands against the best kept before it.
void DrawSplit()
{
    const ShownSplit& s = Timer.split;
    const bool stageSplit = s.name != GameBestName;
    if (!SplitShown()) return;
    const uint32_t white = KitColourValue(255, 255, 255);
    const std::string head = (stageSplit ? s.name : std::string("GAME")) + "  " + TimeText(s.frames);
    const int y = stageSplit ? StageSplitY : GameSplitY;
    DrawText(256 - (int)head.size() * 8, y, 2, white, head);
    if (BestsPlace.empty()) return;
    std::string against = "NEW BEST";
    uint32_t colour = KitColourValue(255, 214, 0);
    if (s.hadBest && s.frames >= s.bestFrames) {
        against = DifferenceText(s.frames, s.bestFrames);
        colour = s.frames == s.bestFrames ? white : KitColourValue(255, 96, 96);
    } else if (s.hadBest) {
        against = DifferenceText(s.frames, s.bestFrames) + "  NEW BEST";
        colour = KitColourValue(96, 255, 128);
    }
    DrawText(256 - (int)against.size() * 8, y + 32, 2, colour, against);
}

void DrawGameTime()
{
    const RunClock& c = Timer.clock;
    if (!Settings.showTimer || OnTitle() || (!c.gameRunning && !c.gameFinished)) return;
    if (SplitShown() && Timer.split.name == GameBestName) return;
    DrawText(TimerX, TimerY, 1, KitColourValue(255, 255, 255), TimeText(c.gameFrames));
}

} // namespace

void ResetRunTimer()
{
    Timer = RunTimer{};
    Timer.clock = NewRunClock();
}

void TimeFrameBegins()
{
    Timer.stageRunningBefore = Timer.clock.stageRunning;
    Timer.stageFramesBefore = Timer.clock.stageFrames;
    Timer.gameFinishedBefore = Timer.clock.gameFinished;
    Timer.scrollXBefore = ScrollX;
    ClockFrameBegins(Timer.clock);
}

void TimeFrameEnds(const RunKind& kind)
{
    RunClock& c = Timer.clock;
    ClockFrameEnds(c);
    if (c.stageRunning && !Timer.stageRunningBefore) StageStarts(kind);
    // Her place on each of the stage's counted frames, the goal's included.
    const bool finished = Timer.stageRunningBefore && !c.stageRunning && Player.stageClear == 1;
    if ((c.stageRunning || finished) && c.stageFrames > (long)Timer.path.size()) Timer.path.push_back(GhostPointNow());
    if (finished) StageFinished(kind);
    if (c.gameFinished && !Timer.gameFinishedBefore) GameFinished(kind);
    // Back on the title the next press starts a new game, timed afresh.
    if (OnTitle()) {
        Timer.split.showing = false;
        if (c.gameFinished) c = NewRunClock();
    }
}

void DrawRunTimer()
{
    DrawGhost();
    DrawGameTime();
    DrawSplit();
}

std::string DifferenceText(long frames, long bestFrames)
{
    return (frames < bestFrames ? "-" : "+") + TimeText(std::labs(frames - bestFrames));
}

GhostPoint GhostPointNow()
{
    const int32_t picture = Player.active == 1 ? PictureIndex(Player.sprite) : -1;
    return GhostPoint{(int32_t)Player.x, (int32_t)Player.y, picture, Player.facing == 1 ? 1 : 0};
}
