// Item boxes: a stone from above knocks a coin or a power-up out of the
// bottom of the box, which is then empty for good.
#include "hero/stones.h"
#include "objects/object_assets.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "stage/cell_code.h"
#include "stage/stage_assets.h"
#include "stage/stage_map.h"

namespace {

// The released item drops out into the cell below the box.
void ReleaseItem(const ObjectRecord& box)
{
    ObjectRecord* item = TakeFreeObject();
    if (!item) return;
    item->active = 1;
    item->x = box.x;
    item->y = box.y + CellSize;
    if (box.kind == CoinBox) {
        item->kind = DropCoin;
    } else {
        item->kind = PowerUp;
    }
    item->image = ObjectPicture(item->kind);
}

} // namespace

// Box and stone both sink and come back up; the box is handled as a used
// box at once.
void UpdateItemBox(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    for (StoneRecord& s : StonePool) {
        if (s.active != 1 || s.state == StoneSettled || !StoneTouches(s, o, 3)) continue;
        o.bobSpeed = 4.0;
        o.bobbing = 1;
        s.bobSpeed = 4.0;
        s.bobbing = 1;
        KitPlaySound(*ObjectKindOf(o.kind).sound, KitPlayOnce);
        ReleaseItem(o);
        o.kind = UsedBox;
        return;
    }
}

// Its cell becomes the solid code that draws nothing, so the box's own
// picture shows.
void UpdateUsedBox(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    int32_t* cell = CellUnder(o);
    if (cell && *cell != CellUsedBox) *cell = CellUsedBox;
}
