// GAME OVER after the last life: the jingle, the best score kept, and a
// press back to the title for a fresh run at the stage she lost it in.
#include "scenes/scene_steps.h"

#include "hero/hero_assets.h"
#include "hero/player_resets.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"

void EndGame(PlayerState& p)
{
    p.missState = Playing;
    p.score = 0;
    p.coins = 0;
    InitPlayerForRun(p);
    LeavePractice(p);
    ReturnToTitle();
}

// The best score is saved before any press can leave the screen.
void RunGameOver(PlayerState& p, const PadHoldCounters& pad)
{
    if (p.missState != GameOverShown) return;
    p.missClock += 1;
    if (p.missClock == 1) KitPlaySound(GameOverJingle, KitPlayOnce);
    // A practice's points are no game's score.
    if (p.missClock == 399 && !RunIsPractice(CurrentRunKind)) WriteTopScore(p);
    if (p.missClock >= 400 && (pad[PadJump] == 1 || pad[PadStart] == 1)) EndGame(p);
}

void DrawGameOver(const PlayerState& p)
{
    if (p.missState == GameOverShown)
        KitDrawFormattedText(170, 200, 2, 2, KitColourValue(231, 0, 90), MessageFont, "GAME OVER");
}
