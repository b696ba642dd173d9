// The stage's pictures and sounds, loaded once in the Load frame.
#pragma once

#include <cstdint>

// The map's cell pictures, also the objects', the enemies' and the coin of
// the status line.
extern int32_t ChipTiles[128];

// The pictures of ChipTiles by name. A picture of several frames is named by
// its first; its other frames follow it.
enum ChipTile : int32_t {
    ChipBrick = 16,
    ChipBrickFragment = 17,
    ChipItemBox = 20, // and 21, dimmer
    ChipHardBlock = 23,
    ChipCheckpoint = 25,
    ChipDrifter = 26,
    ChipExtraLife = 27,
    ChipCoin = 28,    // and 29, turning
    ChipPowerUp = 30, // and 31, bobbing
    ChipWalker = 32,  // 2 frames
    ChipHopperCrouched = 34,
    ChipHopperLeaping = 35,
    ChipFlyer = 36,            // 2 frames
    ChipCircler = 38,          // 2 frames
    ChipLeafThrower = 40,      // 4 frames
    ChipLeaf = 44,             // 4 frames
    ChipBoomerangThrower = 48, // 2 frames
    ChipBoomerang = 50,        // 2 frames
    ChipFreezerWalking = 52,   // 2 frames
    ChipFreezerStanding = 55,
    ChipToggleOpen = 64,
    ChipTogglePopping = 65,
    ChipToggleSettling = 66,
    ChipToggleSolid = 67,
    ChipCrumbleBlock = 68,
    ChipCrumbleCracked = 69,
    ChipLampOff = 70,  // also the switch, off
    ChipLampOn = 71,   // also the switch, on
    ChipBelt = 72,     // 4 frames
    ChipWarp = 76,     // 4 frames
    ChipJumpBoss = 96, // 4 frames
    ChipJumpBossRising = 97,
    ChipJumpBossFalling = 99,
    ChipJumpBossHurt = 100,
    ChipFloatBoss = 104, // 2 frames
    ChipFloatBossHurt = 108,
    ChipBomb = 109,
    ChipBombFlash = 110,
    ChipBombSmoke = 111,
    ChipSummonBoss = 112, // 2 frames
    ChipSummonBossHurt = 118,
    ChipGaugeFrame = 126,
    ChipGaugeSegment = 127,
};
extern int32_t BackImage1;
extern int32_t BackImage2;
extern int32_t BackImage3;
extern int32_t BackImage5;
extern int32_t BlackImage;
extern int32_t StageMusicSounds[10];
extern int32_t QuakeSound;
