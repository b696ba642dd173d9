// Camera, quake (the shaking of the screen), stage clock and lighting of the
// current stage.
#pragma once

#include <cstdint>

extern int32_t ScrollX;
extern int32_t ScrollY;
extern int32_t StageClock;
extern int32_t QuakeFlag;
extern int32_t QuakeTimer;
extern int32_t QuakeOffset;
extern int32_t DarkFlag;
extern int32_t DarkOpacity;
extern int32_t LightTimer;

// World pixels to screen pixels: the camera, and on y the quake.
inline int ScreenX(int worldX) { return worldX - ScrollX; }
// How much of the shake the picture shows, in halves: 2 as made, 1 half as
// far, 0 none. The player's setting, never part of the game: the shake
// itself runs its frames and sounds whatever this says.
extern int32_t ShakeShown;
inline int DrawnQuake() { return QuakeOffset * ShakeShown / 2; }
inline int ScreenY(int worldY) { return worldY - ScrollY + DrawnQuake(); }
