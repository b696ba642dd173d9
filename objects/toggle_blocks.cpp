// Toggle blocks: a stone on a solid one flips every block of the stage. A
// block that has just turned solid pops up for two updates and throws what
// stands on it.
#include "hero/stones.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "stage/cell_code.h"
#include "stage/popping_blocks.h"
#include "stage/stage_assets.h"

namespace {

// Open blocks turn solid and pop, solid ones open; one pass, so no block
// flips twice.
void ToggleAllBlocks()
{
    for (ObjectRecord& o : ObjectPool) {
        if (o.active != 1) continue;
        if (o.kind == ToggleOpen) {
            o.kind = ToggleSolid;
            o.timer = 0;
            if (int32_t* cell = CellUnder(o)) *cell = CellToggleSolidHeld;
        } else if (o.kind == ToggleSolid) {
            o.kind = ToggleOpen;
            o.timer = 0;
            if (int32_t* cell = CellUnder(o)) *cell = CellToggleOpenHeld;
        }
    }
}

// A block that has just turned solid pops up for its first four frames.
bool IsPopping(const ObjectRecord& o) { return o.active == 1 && o.kind == ToggleSolid && o.timer <= 4; }

} // namespace

PoppingBlockList PoppingBlocks;
static_assert(MaxPoppingBlocks == ObjectPoolSize, "every object record can be a popping block");

void ListPoppingBlocks()
{
    PoppingBlocks.count = 0;
    for (const ObjectRecord& o : ObjectPool)
        if (IsPopping(o)) PoppingBlocks.boxes[PoppingBlocks.count++] = BoxAround(o.x, o.y, 16, 16);
}

// It waits to be toggled.
void UpdateToggleOpen(ObjectRecord& o) { o.image = ObjectPicture(o.kind); }

// Its timer runs 0, 2, 4 over the two popping updates and rests at 5, when
// a stone can toggle again.
void UpdateToggleSolid(ObjectRecord& o)
{
    if (o.timer <= 4) o.timer += 1;
    if (o.timer <= 2) o.image = ChipTiles[ChipTogglePopping];
    else if (o.timer <= 4) o.image = ChipTiles[ChipToggleSettling];
    else o.image = ChipTiles[ChipToggleSolid];
    if (o.timer >= 1 && o.timer <= 4) {
        o.timer += 1;
        for (StoneRecord& s : StonePool) {
            if (s.active != 1 || s.thrown != 0 || !StoneTouches(s, o, 3)) continue;
            s.thrown = 1;
            s.throwSpeed = 4.0;
        }
    }
    if (o.timer >= 5) {
        for (const StoneRecord& s : StonePool) {
            if (s.active != 1 || s.state == StoneSettled || s.thrown != 0 || !StoneTouches(s, o, 3)) continue;
            ToggleAllBlocks();
            return;
        }
    }
}
