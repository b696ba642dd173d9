// The map objects' pool: bricks, boxes, coins, blocks, switches, warps, the
// checkpoint, the goal ball and the fragments of broken blocks.
#pragma once

#include <cstdint>

enum ObjectKind : int32_t {
    Brick = 0,
    CoinBox = 1,
    PowerBox = 2,
    UsedBox = 10,
    DropCoin = 50,
    Coin = 51,
    PowerUp = 52,
    ExtraLife = 53,
    Checkpoint = 60,
    CheckpointSpent = 61,
    ToggleOpen = 66,
    ToggleSolid = 68,
    CrumbleBlock = 69,
    LightSwitch = 71,
    LampOff = 77,
    LampOn = 78,
    WarpEntrance = 79,
    WarpExit = 81,
    Drifter = 91,
    Debris = 100,
    Kusudama = 1000,
};

struct ObjectRecord {
    int32_t active;
    int32_t image;
    int32_t timer;
    int32_t x;
    int32_t y;
    int32_t screenX;
    int32_t bobbing;
    int32_t bobOffset;
    double bobSpeed;
    int32_t kind;
    int32_t dir;
    double vy;
    double gravity;
};

constexpr int ObjectPoolSize = 512;
extern ObjectRecord ObjectPool[ObjectPoolSize];
