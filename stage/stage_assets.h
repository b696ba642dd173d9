// The stage's pictures and sounds, loaded once in the Load frame.
#pragma once

#include <cstdint>

// The map's cell pictures, also the objects', the enemies' and the coin of
// the status line.
extern int32_t ChipTiles[128];
extern int32_t BackImage1;
extern int32_t BackImage2;
extern int32_t BackImage3;
extern int32_t BackImage5;
extern int32_t BlackImage;
extern int32_t StageMusicSounds[10];
extern int32_t QuakeSound;
