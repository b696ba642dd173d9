// Bricks and crumbling blocks, and the fragments they fly apart into.
#include "hero/hero_assets.h"
#include "hero/stones.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "platform/kit.h"
#include "stage/cell_code.h"
#include "stage/gravity.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"

namespace {

// Two fragments to each side, one thrown low and one high.
struct Fragment {
    int32_t dir;
    double vy;
};
const Fragment Fragments[4] = {{0, 5.0}, {0, 8.0}, {1, 5.0}, {1, 8.0}};

// The block's record is freed first, so the first fragment may take it over
// and fly in the same update.
void BreakBlock(ObjectRecord& o, PlayerState& p)
{
    const int32_t x = o.x;
    const int32_t y = o.y;
    const ObjectKindInfo& info = ObjectKindOf(o.kind);
    if (int32_t* cell = CellUnder(o)) *cell = CellEmpty;
    o.active = 0;
    KitPlaySound(*info.sound, KitPlayOnce);
    p.score += info.points;
    for (const Fragment& f : Fragments) {
        ObjectRecord* d = TakeFreeObject();
        if (!d) continue;
        d->active = 1;
        d->x = x;
        d->y = y;
        d->kind = Debris;
        d->dir = f.dir;
        d->vy = f.vy;
        d->gravity = Gravity;
    }
}

// The first unthrown stone in pool order that reaches the block.
const StoneRecord* FirstUnthrownStoneTouching(const ObjectRecord& o, int reach)
{
    for (const StoneRecord& s : StonePool)
        if (s.active == 1 && s.thrown == 0 && StoneTouches(s, o, reach)) return &s;
    return nullptr;
}

} // namespace

// Bricks do not stop a stone: it breaks every brick it reaches on its way
// down, whatever its state.
void UpdateBrick(ObjectRecord& o, PlayerState& p)
{
    o.image = ObjectPicture(o.kind);
    if (FirstUnthrownStoneTouching(o, 2)) BreakBlock(o, p);
}

// A stone's touch starts the cracking, and 60 frames later the block falls
// apart.
void UpdateCrumbleBlock(ObjectRecord& o, PlayerState& p)
{
    if (o.timer == 0) {
        o.image = ObjectPicture(o.kind);
        if (FirstUnthrownStoneTouching(o, 2)) o.timer = 1;
        return;
    }
    o.image = ChipTiles[ChipCrumbleCracked];
    o.timer += 1;
    if (o.timer > 60) BreakBlock(o, p);
}

// It flies up and to its side, then falls off the bottom of the map.
void UpdateDebris(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    if (o.dir == 0) o.x -= 2;
    if (o.dir == 1) o.x += 2;
    o.y -= (int)o.vy;
    o.vy -= o.gravity;
}
