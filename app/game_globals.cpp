/*
 * Ties each global's name to the address of its live variable, so code that walks the table reads
 * or writes the running game's state directly and no copy is kept here.
 */
#include "app/game_globals.h"

#include "hud/hud.h"
#include "objects/objects.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

const GlobalField GameGlobals[] = {
    {"SceneId", &SceneId},         {"TitlePhase", &TitlePhase},   {"TitleClock", &TitleClock},
    {"HudClock", &HudClock},       {"IntroClock", &IntroClock},   {"ScrollX", &ScrollX},
    {"ScrollY", &ScrollY},         {"StageClock", &StageClock},   {"QuakeFlag", &QuakeFlag},
    {"QuakeTimer", &QuakeTimer},   {"QuakeOffset", &QuakeOffset}, {"DarkFlag", &DarkFlag},
    {"DarkOpacity", &DarkOpacity}, {"LightTimer", &LightTimer},   {"MapWidth", &MapWidth},
    {"MapHeight", &MapHeight},     {"StageMusic", &StageMusic},   {"StageBackground", &StageBackground},
    {"ObjectClock", &ObjectClock},
};
// Counted from the initializer, so a new row is included without a second number to change.
const int GameGlobalCount = sizeof GameGlobals / sizeof GameGlobals[0];
