// The boss of world 0: it stands, then walks, walks with jumps, or calls
// flyers or hoppers; stones and popping toggle blocks hurt it.
#include "enemies/boss_steps.h"

#include "enemies/enemy_assets.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/popping_blocks.h"
#include "stage/stage_assets.h"
#include "stage/stage_map.h"

namespace {

constexpr int32_t Damage = 4;
constexpr double WalkSpeed = 2.2;
constexpr double LeftLimit = 112;
constexpr double RightLimit = 468;
constexpr double JumpSpeed = 13.0;

// A toggle block popping up under the boss knocks it into the air. The
// block meets the boss's narrower 64 by 128 box.
void HitByToggleBlocks(EnemyRecord& e, const PlayerState& p)
{
    for (int32_t i = 0; i < PoppingBlocks.count; i++) {
        if (e.hitCooldown != 0 || p.missState != Playing) return;
        if (!Overlap(PoppingBlocks.boxes[i], BoxAround(e.x, e.y, 32, 64))) continue;
        KitPlaySound(BossDamageSound, KitPlayOnce);
        e.hp -= Damage;
        e.vy = 4.0;
        e.y -= CellSize;
        e.hitCooldown = 1;
        e.airborne = 1;
    }
}

// It stops at the limits rather than turning.
void Walk(EnemyRecord& e)
{
    if (e.dir == 0 && e.x > LeftLimit) e.x -= WalkSpeed;
    if (e.dir == 1 && e.x < RightLimit) e.x += WalkSpeed;
}

// 180 frames standing, then the chosen pattern from 360, 540, 720 or 900
// for 180 frames; the clock falls back to 0 before a pattern's last frame
// could be looked at, so a walk never jumps at 540.
void RunPatternClock(EnemyRecord& e)
{
    if (e.timer % 180 == 0 && e.timer > 180) {
        e.timer = 0;
        FaceRoomCentre(e);
    }
    if (e.timer == 180) e.timer = (e.nextPattern + 2) * 180;
    if (e.timer >= 360 && e.timer < 540) {
        Walk(e);
        if (e.timer == 539) e.nextPattern = KitRandom(3);
    }
    if (e.timer >= 540 && e.timer < 720) {
        Walk(e);
        if (e.timer == 540 || e.timer == 630) {
            KitPlaySound(BossJumpSound, KitPlayOnce);
            e.vy = JumpSpeed;
            e.airborne = 1;
        }
        if (e.timer == 719) e.nextPattern = KitRandom(3);
    }
    // After a summon only a walk or a jumping walk can follow.
    if (e.timer == 720) {
        SummonPair(e, Flyer, 0);
        e.nextPattern = KitRandom(1);
    }
    if (e.timer == 900) {
        SummonPair(e, Hopper, 0);
        e.nextPattern = KitRandom(1);
    }
}

} // namespace

void UpdateJumpBoss(EnemyRecord& e, PlayerState& p)
{
    StartBossFrame(e);
    TouchBoss(e, p);
    e.image = ChipTiles[ChipJumpBoss + (e.timer % 64) / 16];
    CheckBossFooting(e);
    FallBoss(e, ChipJumpBossRising, ChipJumpBossFalling);
    HitByToggleBlocks(e, p);
    HitBossWithStones(e, p, Damage);
    RunPatternClock(e);
    CoolDownBoss(e, ChipJumpBossHurt);
    EndBossFrame(e);
}
