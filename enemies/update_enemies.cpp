#include "enemies/boss_steps.h"
#include "enemies/enemies.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

// Each boss's own living step, from the boss's own file.
void UpdateLivingBoss(EnemyRecord& e, PlayerState& p)
{
    switch (e.kind) {
    case JumpBoss: UpdateJumpBoss(e, p); break;
    case FloatBoss: UpdateFloatBoss(e, p); break;
    case SummonBoss: UpdateSummonBoss(e, p); break;
    default: break;
    }
}

// While she grows or takes a hit, every living enemy and boss stands frozen.
bool HeroineFrozen(const PlayerState& p) { return p.growing != 0 || p.hurt != 0; }

void StepKind(EnemyRecord& e, const PlayerState& p)
{
    switch (e.kind) {
    case Walker:
    case Runner: StepWalker(e); break;
    case Hopper:
    case Jumper: StepHopper(e); break;
    case LeafThrower: StepLeafThrower(e); break;
    case Leaf: StepLeaf(e); break;
    case BoomerangThrower: StepBoomerangThrower(e, p); break;
    case Boomerang: StepBoomerang(e); break;
    case Freezer: StepFreezer(e); break;
    case Bomb: StepBomb(e); break;
    case BombBurst: StepBombBurst(e); break;
    case Flyer: StepFlyer(e); break;
    case Circler: StepCircler(e, p); break;
    default: break;
    }
}

// Off the left of the screen, at the right end of the map, below the screen,
// or the stage is over. screenX is the one taken at the start of the update.
void DespawnTest(EnemyRecord& e, const PlayerState& p)
{
    if (e.screenX < -16 || e.x >= CellSize * MapWidth - 16 || e.y > GoneBelowY || p.stageClear == 1)
        e.active = EnemyFree;
}

// Branch 1. Once started, every step runs, also for a record an earlier
// step has defeated or freed.
void UpdateLivingEnemy(EnemyRecord& e, PlayerState& p, const Strikers& strikers)
{
    e.timer += 1;
    e.screenX = e.x - ScrollX;
    StepKind(e, p);
    if (KindInfo(e.kind).meetsTheMap) CollideEnemyWithMap(e);
    DefeatByStonesAndBlocks(e, p, strikers);
    TouchHeroine(e, p);
    DespawnTest(e, p);
}

} // namespace

// The four branches are tried one after another for each record, so one
// defeated in branch 1 starts its fall in branch 2.
void UpdateEnemies(PlayerState& p)
{
    SpawnScan();
    const Strikers strikers = FindStrikers();
    for (EnemyRecord& e : EnemyPool) {
        if (e.active == EnemyAlive && !IsBoss(e.kind) && !HeroineFrozen(p)) UpdateLivingEnemy(e, p, strikers);
        if (e.active == EnemyDefeated && !IsBoss(e.kind)) FallDefeated(e);
        if (e.active == EnemyAlive && IsBoss(e.kind) && !HeroineFrozen(p)) UpdateLivingBoss(e, p);
        if (e.active == EnemyDefeated && IsBoss(e.kind)) ExplodeBoss(e, p);
    }
}
