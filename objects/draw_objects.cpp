// Drawing the objects: the objects, the fragments, the second layer of the
// dark overlay, and the switches on top so they show in the dark.
#include "objects/object_pool.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "stage/stage_globals.h"
#include "stage/stage_steps.h"

namespace {

void DrawAtBob(const ObjectRecord& o)
{
    KitDrawImageCentred(ScreenX(o.x), ScreenY(o.y + o.bobOffset), 2.0, 0.0, o.image, 1, 0);
}

bool IsSwitch(int32_t kind) { return kind == LightSwitch || kind == LampOff || kind == LampOn; }

} // namespace

// It changes nothing.
void DrawObjects(const PlayerState&)
{
    for (const ObjectRecord& o : ObjectPool) {
        if (o.active != 1) continue;
        if (o.kind < Debris && o.kind != CheckpointSpent && o.kind != LightSwitch) DrawAtBob(o);
        if (o.kind == Kusudama) DrawAtBob(o);
    }
    for (const ObjectRecord& o : ObjectPool) {
        if (o.active != 1 || o.kind != Debris) continue;
        KitDrawImageCentred(ScreenX(o.x), ScreenY(o.y), 2.0, 0.0, o.image, 1, o.dir != 0);
    }
    DrawDarkOverlay();
    for (const ObjectRecord& o : ObjectPool)
        if (o.active == 1 && IsSwitch(o.kind)) DrawAtBob(o);
}
