// Warps: a stone lying still on an entrance reappears beside the first exit
// a little way ahead of it.
#include "hero/stones.h"
#include "objects/object_assets.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "stage/stage_assets.h"

namespace {

// The first exit in pool order more than two cells and less than twelve
// cells to the right of the entrance.
const ObjectRecord* ExitAhead(const ObjectRecord& entrance)
{
    for (const ObjectRecord& o : ObjectPool)
        if (o.active == 1 && o.kind == WarpExit && o.x > entrance.x + 64 && o.x < entrance.x + 384) return &o;
    return nullptr;
}

} // namespace

// An entrance without an exit ahead still sounds.
void UpdateWarpEntrance(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    for (StoneRecord& s : StonePool) {
        if (s.active != 1 || s.state != StoneSettled || !StoneTouches(s, o, 1)) continue;
        KitPlaySound(*ObjectKindOf(o.kind).sound, KitPlayOnce);
        if (const ObjectRecord* exit = ExitAhead(o)) {
            s.x = exit->x + 16;
            s.y = exit->y + 16;
        }
    }
}

// It only turns.
void UpdateWarpExit(ObjectRecord& o) { o.image = ObjectPicture(o.kind); }
