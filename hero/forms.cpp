// Her two forms: the grow animation, the shrink after a hit, the blinking,
// and the damage rule that starts a hit.
#include "hero/hero_assets.h"
#include "hero/heroine_steps.h"
#include "hero/hurt.h"
#include "platform/kit.h"
#include "stage/map_probe.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"
#include "stage/stage_map.h"

namespace {

// Growing must not leave her head inside a ceiling: if the row just above
// her head is solid over either foot column, she is pushed down under it.
// Grown, her head goes to the bottom of that row. (Snapping to the cell
// below her centre instead would sink a heroine whose head just touches a
// ceiling two cells above the floor a whole cell into the ground, and the
// walls would then shove her along through it.)
void KeepHeadRoom(PlayerState& p)
{
    const int ix = (int)p.x;
    const int iy = (int)p.y;
    const int h = 16 * p.form;
    const int left = (ix - 16) / CellSize;
    const int right = (ix + 15) / CellSize;
    const int row = (iy - h - 1) / CellSize;
    if (ProbeSolid(left, row) == 0 && ProbeSolid(right, row) == 0) return;
    if (p.form == 1) p.y = (iy / CellSize) * CellSize + 16;
    else p.y = (row + 1) * CellSize + h;
}

// 45 frames flicking between the small and big pictures; her feet stay put.
void Grow(PlayerState& p)
{
    const int c = p.growClock;
    if (p.form == 1) {
        if (c % 15 == 4) {
            p.y -= 16;
            p.sprite = HeroBigTiles[5];
        }
        if (c % 15 == 9) p.sprite = HeroBigTiles[0];
        if (c % 15 == 14) {
            p.y += 16;
            p.sprite = HeroSmallTiles[0];
        }
        if (c >= 44) {
            p.y -= 16;
            p.form = 2;
            p.growing = 0;
        }
        KeepHeadRoom(p);
    } else {
        p.growing = 0;
    }
    p.growClock += 1;
}

// A hit: the small heroine loses a life at once, the big one shrinks over
// 45 frames and then blinks.
void Shrink(PlayerState& p)
{
    const int c = p.hurtClock;
    if (p.form == 1) {
        p.hurt = 0;
        p.missState = LosingLife;
        p.missClock = 0;
    } else {
        if (c % 15 == 4) p.sprite = HeroBigTiles[5];
        if (c % 15 == 9) {
            p.y += 16;
            p.sprite = HeroSmallTiles[0];
        }
        if (c % 15 == 14) {
            p.y -= 16;
            p.sprite = HeroBigTiles[0];
        }
        if (c >= 44) {
            p.form = 1;
            p.y += 16;
            p.hurt = 0;
            p.invincible = 1;
            p.invincibleClock = 0;
        }
    }
    p.hurtClock += 1;
}

} // namespace

// The world stands still while growing or hurt is set.
void RunFormAnimations(PlayerState& p)
{
    if (p.growing == 1) Grow(p);
    if (p.hurt == 1) Shrink(p);
    if (p.invincible == 1) {
        p.invincibleClock += 1;
        if (p.invincibleClock > 120) p.invincible = 0;
    }
}

void HurtHeroine(PlayerState& p)
{
    // The assist's invincibility: nothing hurts her, not even a stone.
    if (p.hurt != 0 || p.invincible != 0 || CurrentRunKind.invincible) return;
    p.hurt = 1;
    p.hurtClock = 0;
    KitPlaySound(p.form == 1 ? MissSound : PowerDownSound, KitPlayOnce);
}
