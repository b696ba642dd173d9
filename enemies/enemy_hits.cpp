// How an ordinary enemy is defeated, how it hurts PIPSA, and how a defeated
// one tumbles away.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "hero/hero_assets.h"
#include "hero/hurt.h"
#include "hero/stones.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/popping_blocks.h"
#include "stage/stage_map.h"

namespace {

void Defeat(EnemyRecord& e, PlayerState& p)
{
    e.vy = 4.0;
    e.active = EnemyDefeated;
    p.score += KindInfo(e.kind).points;
    KitPlaySound(BlockSound, KitPlayOnce);
}

} // namespace

Strikers FindStrikers()
{
    Strikers found{};
    for (int16_t i = 0; i < StoneCount; i++)
        if (StonePool[i].active == 1 && StoneStrikes(StonePool[i])) found.stones[found.stoneCount++] = i;
    return found;
}

// Every stone and block that overlaps defeats it again, each for another 10
// points, in pool order. Bombs shrug off stones, but not a block popping up
// under them. A stone's box reaches 80 below its centre.
void DefeatByStonesAndBlocks(EnemyRecord& e, PlayerState& p, const Strikers& strikers)
{
    if (e.kind != Bomb && e.kind != BombBurst)
        for (int32_t i = 0; i < strikers.stoneCount; i++)
            if (Overlap(StoneStrikeBox(StonePool[strikers.stones[i]], 80), KindBox(e))) Defeat(e, p);
    for (int32_t i = 0; i < PoppingBlocks.count; i++)
        if (Overlap(PoppingBlocks.boxes[i], KindBox(e))) Defeat(e, p);
}

// A record defeated or freed a moment earlier in the same update still hurts
// her in that frame.
void TouchHeroine(const EnemyRecord& e, PlayerState& p)
{
    if (p.missState != Playing) return;
    if (Overlap(HeroineBox(p), KindBox(e))) HurtHeroine(p);
}

void FallDefeated(EnemyRecord& e)
{
    e.x += 2.0;
    e.y -= (int)e.vy;
    e.vy -= 0.6;
    if (e.y > GoneBelowY) e.active = EnemyFree;
}
