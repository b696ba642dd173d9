// What the three bosses share: the gauge, contact, footing and fall, stone
// hits and their cooldown, summons, and the explosion that ends the fight.
#include "enemies/boss_steps.h"
#include "enemies/enemy_steps.h"

#include "enemies/enemy_assets.h"
#include "hero/hurt.h"
#include "hero/stones.h"
#include "platform/kit.h"
#include "stage/gravity.h"
#include "stage/map_probe.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

constexpr int32_t CooldownFrames = 30;
constexpr int32_t ClearJingleAt = 240;
constexpr int32_t NextWorldAt = 720;

// A stone's box reaches 80 below its centre; a boss's 64 all round.
bool StoneHitsBoss(const StoneRecord& s, const EnemyRecord& e)
{
    return s.active == 1 && StoneStrikes(s) && Overlap(StoneStrikeBox(s, 80), BoxAround(e.x, e.y, 64, 64));
}

} // namespace

// A new boss's gauge fills one segment a frame, ticking; after a hit it
// drains one a frame.
void StartBossFrame(EnemyRecord& e)
{
    e.timer += 1;
    e.screenX = e.x - ScrollX;
    if (e.hpShown < e.hp) {
        e.hpShown += 1;
        KitPlaySound(BossHpSound, KitPlayOnce);
    }
    if (e.hpShown > e.hp) e.hpShown -= 1;
}

// The body that hurts is 96 pixels square, smaller than the picture.
void TouchBoss(const EnemyRecord& e, PlayerState& p)
{
    if (p.missState != Playing) return;
    if (Overlap(HeroineBox(p), BoxAround(e.x, e.y, 48, 48))) HurtHeroine(p);
}

// The explosion starts in this same frame, since UpdateEnemies looks at the
// record again.
void EndBossFrame(EnemyRecord& e)
{
    if (e.hp > 0) return;
    e.active = EnemyDefeated;
    e.timer = 0;
    e.hp = 0;
    e.hpShown = 0;
}

// The feet are tested at both corners, 64 below the centre.
void CheckBossFooting(EnemyRecord& e)
{
    if (e.airborne != 0) return;
    const int row = ((int)e.y + 64) / CellSize;
    if (ProbeSolid(((int)e.x - 64) / CellSize, row) == 0 && ProbeSolid(((int)e.x + 63) / CellSize, row) == 0) {
        e.airborne = 1;
        e.vy = 0;
        e.gravity = Gravity;
    }
}

// Called after the footing. The landing height is the same in every room;
// the map is not asked where the floor is.
void FallBoss(EnemyRecord& e, int32_t risingTile, int32_t fallingTile)
{
    if (e.airborne != 1) return;
    e.y -= e.vy;
    e.vy -= e.gravity;
    if (e.vy < -32) e.vy = -32;
    e.image = ChipTiles[e.vy > 0 ? risingTile : fallingTile];
    if (e.vy < 0 && e.y > BossFloorY) {
        e.airborne = 0;
        e.vy = 0;
        QuakeFlag = 1;
        e.y = BossFloorY;
    }
}

// The FloatBoss calls it only while its room is lit. The first stone that
// hits starts the cooldown, which shuts out the rest of the frame's stones.
void HitBossWithStones(EnemyRecord& e, const PlayerState& p, int32_t damage)
{
    for (const StoneRecord& s : StonePool) {
        if (e.hitCooldown != 0 || p.missState != Playing) return;
        if (!StoneHitsBoss(s, e)) continue;
        e.hp -= damage;
        e.hitCooldown = 1;
        KitPlaySound(BossDamageSound, KitPlayOnce);
    }
}

// Called at the end of each boss's own step, also in the frame of the hit.
void CoolDownBoss(EnemyRecord& e, int32_t hurtTile)
{
    if (e.hitCooldown == 0) return;
    e.image = ChipTiles[hurtTile];
    e.hitCooldown += 1;
    if (e.hitCooldown > CooldownFrames) e.hitCooldown = 0;
}

// Flyers come out above and below the boss on a diagonal, the walking kinds
// side by side at its middle, ready to fall with the usual gravity.
void SummonPair(const EnemyRecord& e, int32_t kind, int32_t timer)
{
    KitPlaySound(SummonSound, KitPlayOnce);
    for (int o = 0; o <= 64; o += 64) {
        EnemyRecord* m = TakeFreeEnemy();
        if (!m) continue;
        m->active = EnemyAlive;
        m->timer = timer;
        m->dir = e.dir;
        m->airborne = 0;
        m->kind = kind;
        if (kind == Flyer) {
            m->x = e.x + 32 - o;
            m->y = e.y - 48 + o;
        } else {
            m->x = e.x - 32 + o;
            m->y = e.y - 16;
            m->vy = 0;
            m->gravity = Gravity;
        }
    }
}

// Called when a pattern clock falls back to 0.
void FaceRoomCentre(EnemyRecord& e)
{
    const int32_t centre = (MapWidth / 2) * CellSize;
    e.dir = centre < e.x ? 0 : 1;
}

// The stage counts as cleared at once, so the minions and stones go, and
// 720 frames on the world is cleared.
void ExplodeBoss(EnemyRecord& e, PlayerState& p)
{
    e.timer += 1;
    if (e.timer == 1) {
        p.stageClear = 1;
        KitStopSound(StageMusic);
    }
    if (e.timer == 1 || e.timer == 20 || e.timer == 40) KitPlaySound(BossBlastSound, KitPlayOnce);
    e.image = e.timer < 120 ? BossBlastTiles[(e.timer % 32) / 8] : BossBlastTiles[4];
    if (e.timer == ClearJingleAt) KitPlaySound(BossClearJingle, KitPlayOnce);
    if (e.timer == NextWorldAt) WorldCleared(p);
}
