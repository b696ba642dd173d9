// The throwing family: the LeafThrower and its leaves, the BoomerangThrower
// and its boomerangs.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "enemies/enemy_assets.h"
#include "platform/kit.h"
#include "stage/box.h"
#include "stage/gravity.h"
#include "stage/player_state.h"
#include "stage/stage_map.h"

namespace {

void ThrowLeaf(const EnemyRecord& thrower, int32_t dir)
{
    EnemyRecord* leaf = TakeFreeEnemy();
    if (!leaf) return;
    leaf->active = EnemyAlive;
    leaf->dir = dir;
    leaf->x = thrower.x;
    leaf->y = thrower.y - CellSize;
    leaf->kind = Leaf;
    leaf->timer = 0;
    leaf->airborne = 1;
    leaf->vy = 7.5 + KitRandom(2);
    leaf->gravity = Gravity;
}

void ThrowBoomerang(const EnemyRecord& thrower)
{
    EnemyRecord* b = TakeFreeEnemy();
    if (!b) return;
    b->active = EnemyAlive;
    b->dir = thrower.dir;
    b->x = thrower.x;
    b->y = thrower.y;
    b->kind = Boomerang;
    b->timer = 0;
    b->vy = 9.5;
    b->airborne = 0;
    b->gravity = Gravity;
}

// The throw is heard only when thrower and heroine share a band of ten rows.
bool SameBand(const EnemyRecord& e, const PlayerState& p)
{
    return (int)(e.y / CellSize / 10) == ((int)p.y - 32) / CellSize / 10;
}

// A thrower and its boomerang meet a pixel short of their right and bottom
// edges.
Box CatchBox(const EnemyRecord& e) { return {e.x - 16, e.y - 16, e.x + 15, e.y + 15}; }

} // namespace

// A pair of leaves, one each way, at 1, 30, 60 and 90 of every 280 frames.
// The rustle is heard even when the pool had no room for them.
void StepLeafThrower(EnemyRecord& e)
{
    e.image = KindPicture(e);
    const int32_t t = e.timer % 280;
    if (t == 1 || t == 30 || t == 60 || t == 90) {
        ThrowLeaf(e, 0);
        ThrowLeaf(e, 1);
        KitPlaySound(LeafSound, KitPlayOnce);
    }
}

// It sails up and over, through walls and floors, until the despawn test
// takes it.
void StepLeaf(EnemyRecord& e)
{
    e.airborne = 1;
    e.image = KindPicture(e);
    MoveAhead(e, KindInfo(e.kind).speed);
    e.y -= e.vy;
    e.vy -= e.gravity;
    if (e.vy < -16) e.vy = -16;
}

// It turns to face PIPSA and throws every 240 frames.
void StepBoomerangThrower(EnemyRecord& e, const PlayerState& p)
{
    e.image = KindPicture(e);
    if (e.x > p.x && e.dir == 1) e.dir = 0;
    if (e.x < p.x && e.dir == 0) e.dir = 1;
    if (e.timer % 240 == 1) {
        ThrowBoomerang(e);
        if (SameBand(e, p)) KitPlaySound(LeafSound, KitPlayOnce);
    }
}

// Its vy is its speed along dir: it slows, turns back in its 24th frame, and
// any thrower it meets on the way back (a defeated one too) catches it.
void StepBoomerang(EnemyRecord& e)
{
    e.airborne = 0;
    MoveAhead(e, e.vy);
    e.vy -= e.gravity;
    e.image = KindPicture(e);
    if (e.vy >= 0) return;
    for (const EnemyRecord& o : EnemyPool) {
        if (o.active == EnemyFree || o.kind != BoomerangThrower) continue;
        if (Overlap(CatchBox(o), CatchBox(e))) e.active = EnemyFree;
    }
}
