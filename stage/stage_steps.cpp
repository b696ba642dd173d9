/*
 * Gives the stage headers' extern variables their storage, which starts at zero as all static
 * storage does, and defines four step functions whose empty bodies leave that state untouched.
 */
#include "stage/stage_steps.h"

#include "hero/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

int32_t ScrollX;
int32_t ScrollY;
int32_t StageClock;
int32_t QuakeFlag;
int32_t QuakeTimer;
int32_t QuakeOffset;
int32_t DarkFlag;
int32_t DarkOpacity;
int32_t LightTimer;

StageRow StageTable[14];
int32_t StageMap[MapRows * MapMaxColumns];
int32_t MapWidth;
int32_t MapHeight;
int32_t StageMusic;
int32_t StageBackground;

void StartStage(const PlayerState&) {}
void StageTick(const PlayerState&) {}
void UpdateCamera(const PlayerState&) {}
void DrawMap(const PlayerState&) {}
