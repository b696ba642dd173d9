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
    int32_t active;      // an EnemyActive
    int32_t image;       // the picture it shows
    int32_t timer;       // frames alive, or into a boss's pattern or explosion
    double x;            // centre, world pixels
    double y;            // centre, world pixels, growing downwards
    double screenX;      // x less the camera, taken at the start of its update
    int32_t kind;        // an EnemyKind
    int32_t dir;         // 0 towards smaller x, 1 towards larger x
    int32_t airborne;    // 1 while it jumps or falls
    double vy;           // upward speed, or a boomerang's speed along dir
    double gravity;      // taken off vy every frame in the air
    int32_t hitCooldown; // a boss's frames since a hit, 0 when it can be hit
    int32_t hp;          // a boss's hit points
    int32_t hpShown;     // the hit points its gauge shows, a segment a frame behind
    int32_t nextPattern; // the JumpBoss's next pattern
};

// The bosses' kinds come after every ordinary kind.
inline bool IsBoss(int32_t kind) { return kind >= JumpBoss; }

constexpr int EnemyPoolSize = 256;
extern EnemyRecord EnemyPool[EnemyPoolSize];
