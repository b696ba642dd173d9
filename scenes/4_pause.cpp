// The pause: start pressed in a play frame stops everything but the drawing.
#include "scenes/scene_steps.h"

#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"
#include "stage/stage_map.h"

// The updates of the same frame run only if this leaves the game unpaused.
// No pause while a life is being lost or the game is over, after the goal
// or a boss's defeat, or in the closing room. One sound marks both pausing
// and resuming.
void TogglePause(PlayerState& p, const PadHoldCounters& pad)
{
    if (pad[PadStart] != 1 || p.missState != Playing || p.stageClear != 0 || InClosingRoom(p)) return;
    p.paused = p.paused == 0 ? 1 : 0;
    KitPlaySound(PauseSound, KitPlayOnce);
}

// The music stops as it does for a miss; the next frame is the intro card,
// or GAME OVER's first when the life was the last.
static void RestartStage(PlayerState& p)
{
    KitStopSound(StageMusic);
    p.paused = 0;
    if (p.lives <= 1 && !RunKeepsLives(CurrentRunKind)) {
        p.missState = GameOverShown;
        p.missClock = 0;
        p.lives = 0;
        return;
    }
    LifeLost(p);
}

static void QuitToTitle(PlayerState& p)
{
    KitStopSound(StageMusic);
    p.paused = 0;
    if (!RunIsPractice(CurrentRunKind)) WriteTopScore(p);
    EndGame(p);
}

void CarryOutRunChoice(PlayerState& p, int choice)
{
    if (choice == RestartStageChoice) RestartStage(p);
    if (choice == QuitToTitleChoice) QuitToTitle(p);
}

void DrawPause(const PlayerState& p)
{
    if (p.paused == 1) KitDrawFormattedText(212, 184, 2, 2, KitColourValue(255, 255, 255), MessageFont, "PAUSE");
}
