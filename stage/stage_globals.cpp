// The current stage's size, music and background, its camera, quake, clock
// and lighting. The stage table and the working map live with the layouts.
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

int32_t MapWidth;
int32_t MapHeight;
int32_t StageMusic;
int32_t StageBackground;

int32_t ScrollX;
int32_t ScrollY;
int32_t StageClock;
int32_t QuakeFlag;
int32_t QuakeTimer;
int32_t QuakeOffset;
int32_t ShakeShown = 2;
int32_t DarkFlag;
int32_t DarkOpacity;
int32_t LightTimer;
