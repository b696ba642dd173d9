#include "enemies/enemy_steps.h"

#include "platform/kit.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

// The kind an enemy cell turns into, or -1 for a cell that is no enemy.
// Codes 38 and 40 sit among the enemy codes but stand for nothing.
int32_t KindOfCell(int32_t code)
{
    switch (code) {
    case 33: return Walker;
    case 34: return Runner;
    case 35: return Hopper;
    case 36: return Jumper;
    case 37: return LeafThrower;
    case 39: return BoomerangThrower;
    case 41: return Freezer;
    case 51: return Flyer;
    case 52: return Circler;
    default: return -1;
    }
}

void SpawnEnemy(EnemyRecord& e, int32_t kind, int c, int r)
{
    e.vy = 0;
    e.active = 1;
    e.gravity = 0.4;
    e.timer = 0;
    e.dir = 0;
    e.airborne = 0;
    e.x = 32 * c + 16;
    e.y = 32 * r + 16;
    e.kind = kind;
}

// A boss keeps the vy and gravity of the record's last occupant: it sets
// both itself when it starts to fall.
void SpawnBoss(EnemyRecord& e, int32_t kind, int c, int r)
{
    e.active = 1;
    e.timer = 0;
    e.dir = 0;
    e.airborne = 0;
    e.x = 32 * c + 16;
    e.y = 32 * r + 16;
    e.kind = kind;
    e.hitCooldown = 0;
    e.hp = 50;
    e.hpShown = 0;
    e.nextPattern = KitRandom(3);
}

} // namespace

// Called by UpdateEnemies first, every unpaused play frame. There is no left
// bound: a cell behind the camera that a full pool held back still spawns,
// and the despawn test takes it away in the same frame.
void SpawnScan()
{
    for (int r = 0; r < MapHeight; r++) {
        for (int c = 0; c < MapWidth; c++) {
            int32_t& cell = StageMap[r * MapWidth + c];
            const bool inReach = 32 * c <= ScrollX + 512;
            const int32_t kind = KindOfCell(cell);
            if (kind >= 0 && inReach) {
                if (EnemyRecord* e = TakeFreeEnemy()) {
                    SpawnEnemy(*e, kind, c, r);
                    cell = 0;
                }
            }
            if (cell >= JumpBoss && cell <= SummonBoss && inReach) {
                if (EnemyRecord* e = TakeFreeEnemy()) {
                    SpawnBoss(*e, cell, c, r);
                    cell = 0;
                }
            }
        }
    }
}
