#include "enemies/enemy_steps.h"

#include "platform/kit.h"
#include "stage/cell_code.h"
#include "stage/gravity.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

// The kind an enemy cell turns into, or -1 for a cell that is no enemy.
int32_t KindOfCell(int32_t code)
{
    switch (code) {
    case CellWalker: return Walker;
    case CellRunner: return Runner;
    case CellHopper: return Hopper;
    case CellJumper: return Jumper;
    case CellLeafThrower: return LeafThrower;
    case CellBoomerangThrower: return BoomerangThrower;
    case CellFreezer: return Freezer;
    case CellFlyer: return Flyer;
    case CellCircler: return Circler;
    default: return -1;
    }
}

// What every record spawned from a cell starts with, standing in the middle
// of its cell facing left.
void PlaceAtCell(EnemyRecord& e, int32_t kind, int c, int r)
{
    e.active = EnemyAlive;
    e.timer = 0;
    e.dir = 0;
    e.airborne = 0;
    e.x = CellSize * c + 16;
    e.y = CellSize * r + 16;
    e.kind = kind;
}

void SpawnEnemy(EnemyRecord& e, int32_t kind, int c, int r)
{
    PlaceAtCell(e, kind, c, r);
    e.vy = 0;
    e.gravity = Gravity;
}

// A boss keeps the vy and gravity of the record's last occupant: it sets
// both itself when it starts to fall.
void SpawnBoss(EnemyRecord& e, int32_t kind, int c, int r)
{
    PlaceAtCell(e, kind, c, r);
    e.hitCooldown = 0;
    e.hp = 50;
    e.hpShown = 0;
    e.nextPattern = KitRandom(3);
}

} // namespace

// There is no left bound: a cell behind the camera that a full pool held
// back still spawns, and the despawn test takes it away in the same frame.
// The right bound is a screen's width past the camera's left edge.
void SpawnScan()
{
    for (int r = 0; r < MapHeight; r++) {
        for (int c = 0; c < MapWidth && CellSize * c <= ScrollX + ScreenWidth; c++) {
            int32_t& cell = StageMap[r * MapWidth + c];
            const int32_t kind = KindOfCell(cell);
            if (kind >= 0) {
                if (EnemyRecord* e = TakeFreeEnemy()) {
                    SpawnEnemy(*e, kind, c, r);
                    cell = CellEmpty;
                }
            }
            if (cell >= CellJumpBoss && cell <= CellSummonBoss) {
                if (EnemyRecord* e = TakeFreeEnemy()) {
                    SpawnBoss(*e, JumpBoss + (cell - CellJumpBoss), c, r);
                    cell = CellEmpty;
                }
            }
        }
    }
}
