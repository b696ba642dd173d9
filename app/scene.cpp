/*
 * Requests the next scene; the card and stage start share IntroClock.
 */
#include "app/scene.h"

#include "hud/hud.h"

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
