// The boss of world 1, in the dark room: it floats to and fro above the
// floor, bobbing, and drops bombs and walkers ever faster as it weakens.
// Stones hurt it only while the lights are on.
#include "enemies/boss_steps.h"
#include "enemies/enemy_steps.h"

#include "enemies/enemy_assets.h"
#include "platform/kit.h"
#include "stage/gravity.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"

namespace {

constexpr int32_t Damage = 4;
constexpr double FloatSpeed = 2.0;
// What it drops keeps half the usual pull for good.
constexpr double DropGravity = Gravity / 2;
constexpr double LeftLimit = 96;
constexpr double RightLimit = 480;

// Hops out of the boss towards PIPSA and sinks slowly.
void Drop(const EnemyRecord& e, const PlayerState& p, bool bomb)
{
    KitPlaySound(SummonSound, KitPlayOnce);
    EnemyRecord* m = TakeFreeEnemy();
    if (!m) return;
    m->active = EnemyAlive;
    m->timer = 0;
    m->dir = e.x > p.x ? 0 : 1;
    m->airborne = 1;
    m->vy = 4.0;
    m->gravity = DropGravity;
    m->x = e.x;
    m->y = e.y;
    m->kind = bomb ? Bomb : (KitRandom(1) == 0 ? Walker : Runner);
}

// Two drops a period, a bomb at its start and a walker or runner halfway;
// the period is 240 frames at full health and 12 shorter for every hit.
void DropOnSchedule(const EnemyRecord& e, const PlayerState& p)
{
    const int32_t period = e.hp * 3 + 90;
    if (e.timer % period == 0) Drop(e, p, true);
    else if (e.timer % period == period / 2) Drop(e, p, false);
}

} // namespace

// It never touches the map nor PIPSA, and its clock runs on.
void UpdateFloatBoss(EnemyRecord& e, PlayerState& p)
{
    StartBossFrame(e);
    e.image = ChipTiles[ChipFloatBoss + (e.timer % 32) / 16];
    e.y += ZigzagDrift(e.timer);
    if (e.dir == 0) {
        e.x -= FloatSpeed;
        if (e.x < LeftLimit) e.dir = 1;
    } else {
        e.x += FloatSpeed;
        if (e.x > RightLimit) e.dir = 0;
    }
    DropOnSchedule(e, p);
    if (DarkFlag == 0) HitBossWithStones(e, p, Damage);
    CoolDownBoss(e, ChipFloatBossHurt);
    EndBossFrame(e);
}
