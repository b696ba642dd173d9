// The map objects' pool: bricks, boxes, coins, blocks, switches, warps, the
// checkpoint, the Kusudama and the fragments of broken blocks.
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
    // From here on the kinds whose number is no cell code: the fragments of
    // a broken brick, and the goal, which cell 99 spawns once the camera is
    // near.
    Debris = 100,
    Kusudama = 1000,
};

struct ObjectRecord {
    int32_t active;    // 1 in use, 0 free
    int32_t image;     // the picture it shows
    int32_t timer;     // frames into its own sequence: crumbling, popping up, the goal
    int32_t x;         // centre, world pixels
    int32_t y;         // centre, world pixels, growing downwards
    int32_t screenX;   // x less the camera, taken at the start of its update
    int32_t bobbing;   // 1 while a struck box bobs
    int32_t bobOffset; // pixels added to the drawn y while bobbing
    double bobSpeed;   // downward speed of the bob, pixels a frame
    int32_t kind;      // an ObjectKind
    int32_t dir;       // a fragment's side: 0 left, 1 right
    double vy;         // a fragment's upward speed
    double gravity;    // taken off a fragment's vy every frame
};

constexpr int ObjectPoolSize = 512;
extern ObjectRecord ObjectPool[ObjectPoolSize];
