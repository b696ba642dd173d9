// The scene machine's one global, and the scene requests of the rooms below
// (stage/game_requests.h): the heroine's lost life, the goal, a boss's
// defeat, the game over and the closing room's way out.
#include "scenes/scene.h"

#include "scenes/scene_steps.h"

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
