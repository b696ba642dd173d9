// How walking, hopping and falling enemies meet the map: walls turn them,
// ceilings stop their rise, ledges drop them, floors catch them, conveyors
// carry them. Cells outside the map are empty.
#include "enemies/enemy_steps.h"

#include "hero/hero_assets.h"
#include "platform/kit.h"
#include "stage/map_probe.h"
#include "stage/stage_map.h"

namespace {

bool SolidInEither(int left, int right, int row) { return ProbeSolid(left, row) == 1 || ProbeSolid(right, row) == 1; }

// The wall test only turns the record, it never pushes it out; with walls on
// both sides it ends facing left.
void TurnAtWalls(EnemyRecord& e, int top, int bottom, int left, int right)
{
    if (ProbeSolid(left, top) == 1 || ProbeSolid(left, bottom) == 1) e.dir = 1;
    if (ProbeSolid(right, top) == 1 || ProbeSolid(right, bottom) == 1) e.dir = 0;
}

void Fly(EnemyRecord& e, int left, int right)
{
    e.y -= e.vy;
    e.vy -= e.gravity;
    if (e.vy < -32) e.vy = -32;
    if (e.vy < 0 && SolidInEither(left, right, ((int)e.y + 16) / CellSize)) {
        e.vy = 0;
        e.y = ((int)e.y / CellSize) * CellSize + 16;
        e.airborne = 0;
        if (e.kind == Bomb) {
            e.kind = BombBurst;
            e.timer = 0;
            KitPlaySound(BlockSound, KitPlayOnce);
        }
    }
}

// Each belt is looked for under the x that the belts before it have left.
void RideBelts(EnemyRecord& e)
{
    for (const Belt& belt : Belts) {
        if (e.airborne != 0) continue;
        const int row = ((int)e.y + 16) / CellSize;
        if (ProbeCell(((int)e.x - 16) / CellSize, row) == belt.code ||
            ProbeCell(((int)e.x + 15) / CellSize, row) == belt.code)
            e.x += belt.push;
    }
}

} // namespace

void CollideEnemyWithMap(EnemyRecord& e)
{
    const int iy = (int)e.y;
    const int ix = (int)e.x;
    const int top = (iy - 16) / CellSize;
    const int bottom = (iy + 15) / CellSize;
    const int left = (ix - 16) / CellSize;
    const int right = (ix + 15) / CellSize;
    TurnAtWalls(e, top, bottom, left, right);
    if (e.vy > 0 && SolidInEither(left, right, (iy - 17) / CellSize)) {
        e.vy = 0;
        e.y = (iy / CellSize) * CellSize + 16;
    }
    if (e.airborne == 0 && !SolidInEither(left, right, ((int)e.y + 16) / CellSize)) {
        e.vy = 0;
        e.airborne = 1;
    }
    if (e.airborne == 1) Fly(e, left, right);
    RideBelts(e);
}
