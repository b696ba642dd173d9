#include "app/frame_loop.h"

#include "app/load_assets.h"
#include "app/run_timer.h"
#include "app/top_score.h"
#include "enemies/enemies.h"
#include "hero/heroine.h"
#include "hero/player_resets.h"
#include "hero/stones.h"
#include "hud/hud.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"
#include "stage/stage_steps.h"

PlayerState Player;
PadHoldCounters PadHold;

static void RunLoad()
{
    LoadTitleAssets();
    LoadStageAssets();
    LoadHeroineAssets();
    LoadObjectAssets();
    LoadEnemyAssets();
    MarkMusic();
    ReadTopScore(Player);
    InitPlayerForGame(Player);
    HudClock = 0;
    SceneId = EnterTitle;
}

// The pause is decided first; the drawing and the camera run paused or not.
static void RunPlay()
{
    TogglePause(Player, PadHold);
    if (Player.paused == 0) {
        StageTick(Player);
        UpdateObjects(Player);
        UpdateEnemies(Player);
        UpdateHeroine(Player, PadHold);
        RunGameOver(Player, PadHold);
        LeaveClosingRoom(Player, PadHold);
        ClampRunCounters(Player);
        UpdateStones(Player);
    }
    DrawMap(Player);
    DrawObjects(Player);
    DrawHeroine(Player);
    DrawEnemies(Player);
    DrawHud(Player);
    DrawGameOver(Player);
    DrawPause(Player);
    // Start leaving the closing room takes its texts away in the same frame.
    if (SceneId == Play) DrawClosingRoomTexts(Player);
    UpdateCamera(Player.x);
}

int StartGame()
{
    // The records and the scene start from zero with every start of the kit.
    SceneId = Load;
    Player = PlayerState{};
    PadHold = PadHoldCounters{};
    ResetRunTimer();
    CurrentRunKind = RunKind{};
    StageBeforePractice = 0;
    KitSetWindowTitle("KOBLE PIPSA");
    KitSetWindowedMode(1);
    KitSetScreenMode(ScreenWidth, ScreenHeight, 32, 60);
    KitRefuseSecondInstance(1);
    if (KitStart() == -1) return -1;
    if (KitDrawToBackBuffer() == -1) {
        KitShutdown();
        return -1;
    }
    return 0;
}

int BeginFrame()
{
    if (KitPresentFrame() != 0) return 1;
    if (KitPumpMessages() != 0) return 1;
    if (KitClearBackBuffer() != 0) return 1;
    return 0;
}

void StepGame(uint32_t pad)
{
    UpdatePadHold(PadHold, pad);
    // A step may change SceneId; the rest of this frame runs as it began.
    switch (SceneId) {
    case Load: RunLoad(); break;
    case EnterTitle: RunEnterTitle(); break;
    case Title:
        UpdateTitle(PadHold, Player);
        DrawTitle(Player);
        DrawHud(Player);
        break;
    case WorldIntro:
        RunWorldIntro(Player);
        DrawHud(Player);
        break;
    case PrepareStage: RunPrepareStage(Player); break;
    case Play: RunPlay(); break;
    // An impossible scene: the kit's debug line over the next picture, in
    // the game's own words ("unknown Mode"), and nothing else runs.
    default: KitDebugPrint("不明なMode"); break;
    }
}

int RunFrame()
{
    if (BeginFrame() != 0) return 1;
    StepGame(KitReadPadState());
    return 0;
}

void StopGame() { KitShutdown(); }
