// The enemies' pool: every enemy, thrown leaf, boomerang, bomb and boss.
#pragma once

#include <cstdint>

enum EnemyKind : int32_t {
    Walker = 0,
    Runner = 1,
    Hopper = 2,
    Jumper = 3,
    LeafThrower = 4,
    Leaf = 5,
    BoomerangThrower = 6,
    Boomerang = 7,
    Freezer = 8,
    Bomb = 40,
    BombBurst = 41,
    Flyer = 50,
    Circler = 52,
    JumpBoss = 100,
    FloatBoss = 101,
    SummonBoss = 102,
};

// Whether a record is in use, and how.
enum EnemyActive : int32_t {
    EnemyFree = 0,     // not in use
    EnemyAlive = 1,    // walking, flying or fighting
    EnemyDefeated = 2, // tumbling away, or a boss exploding
};

struct EnemyRecord {
    int32_t active; // an EnemyActive
    int32_t image;
    int32_t timer;
    double x;
    double y;
    double screenX;
    int32_t kind;
    int32_t dir;
    int32_t airborne;
    double vy;
    double gravity;
    int32_t hitCooldown;
    int32_t hp;
    int32_t hpShown;
    int32_t nextPattern;
};

constexpr int EnemyPoolSize = 256;
extern EnemyRecord EnemyPool[EnemyPoolSize];
