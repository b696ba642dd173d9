// The objects' pictures and sounds, loaded once in the Load frame.
#pragma once

#include <cstdint>

extern int32_t KusudamaTiles[3];
extern int32_t ItemSound;
extern int32_t PowerUpSound;
extern int32_t CoinSound;
extern int32_t SwitchSound;
extern int32_t Switch2Sound;
extern int32_t WarpSound;
extern int32_t ClearSound;
extern int32_t ClearJingle;
