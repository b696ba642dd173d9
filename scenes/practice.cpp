// A practice: one stage on its own, chosen from the title's practice list,
// with a fresh run's five lives and first form. It ends back on the title
// when the stage is over, at its GAME OVER or when the player quits it, and
// the game the player had going is found where it stood.
#include "scenes/scene_steps.h"

#include "hero/player_resets.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"

int32_t StageBeforePractice;

void StartPractice(PlayerState& p, int32_t practiceStage)
{
    KitStopSound(TitleMusic);
    StageBeforePractice = p.world * 4 + p.stage;
    CurrentRunKind.practiceStage = practiceStage;
    p.world = practiceStage / 4;
    p.stage = practiceStage % 4;
    p.score = 0;
    p.coins = 0;
    p.missState = Playing;
    p.paused = 0;
    p.stageClear = 0;
    InitPlayerForRun(p);
    GoToWorldIntro();
}

// Called by EndGame, whichever way the practice ended.
void LeavePractice(PlayerState& p)
{
    if (!RunIsPractice(CurrentRunKind)) return;
    CurrentRunKind.practiceStage = WholeGame;
    p.world = StageBeforePractice / 4;
    p.stage = StageBeforePractice % 4;
}
