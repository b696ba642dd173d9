// The stage start between the intro card and play: the heroine placed, the
// stage's map and globals, empty pools and the camera on her.
#include "scenes/scene_steps.h"

#include "enemies/enemies.h"
#include "hero/player_resets.h"
#include "objects/objects.h"
#include "scenes/scene.h"
#include "stage/stage_steps.h"

// It draws nothing, so the frame between the intro card and play is black.
void RunPrepareStage(PlayerState& p)
{
    StartStage(ResetPlayerForStage(p));
    ClearObjectPool();
    ClearEnemyPool();
    UpdateCamera(p.x);
    SceneId = Play;
}
