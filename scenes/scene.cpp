// The scene machine's one global, and what follows what the rooms below
// tell it (stage/run_events.h): the goal, a boss's defeat and a lost life
// each change the run's record here and choose the next scene.
#include "scenes/scene.h"

#include "scenes/scene_steps.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"

int32_t SceneId;

void GoToWorldIntro()
{
    IntroClock = 0;
    SceneId = WorldIntro;
}

void GoToPrepareStage()
{
    IntroClock = 0;
    SceneId = PrepareStage;
}

void ReturnToTitle() { SceneId = EnterTitle; }

// The next stage of the world, from its start; a practice is over.
void StageCleared(PlayerState& p)
{
    if (RunIsPractice(CurrentRunKind)) return EndGame(p);
    p.startX = StageStartX;
    p.stage += 1;
    GoToWorldIntro();
}

// The next world's first stage; after the third boss, the closing room.
void WorldCleared(PlayerState& p)
{
    if (RunIsPractice(CurrentRunKind)) return EndGame(p);
    p.world += 1;
    p.startX = StageStartX;
    p.stage = 0;
    GoToWorldIntro();
}

// The last life goes to GAME OVER a little before the intro card would;
// never while the assist keeps the lives.
void LifeNearlyLost(PlayerState& p)
{
    if (p.lives != 1 || RunKeepsLives(CurrentRunKind)) return;
    p.missState = GameOverShown;
    p.missClock = 0;
    p.lives = 0;
}

// A life less, unless the assist keeps them, and the stage's intro card again.
void LifeLost(PlayerState& p)
{
    if (!RunKeepsLives(CurrentRunKind)) p.lives -= 1;
    GoToWorldIntro();
}
