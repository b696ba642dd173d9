// The heroine's pictures and sounds, loaded once in the Load frame.
#pragma once

#include <cstdint>

extern int32_t HeroSmallTiles[4];
extern int32_t HeroBigTiles[12];
extern int32_t StoneImage;
// Breaking: bricks, a stone thrown by a toggle block, a defeated enemy, a
// bomb bursting. Loaded with the objects' sounds.
extern int32_t BlockSound;
extern int32_t HeroJumpSound;
extern int32_t MissJingle;
extern int32_t GameOverJingle;
extern int32_t LifeUpSound;
// A hit on the small heroine and on the big one.
extern int32_t MissSound;
extern int32_t PowerDownSound;
