// The switches of the dark stages: the light switch, and the lamps that
// light the room once every one of them is lit.
#include "hero/stones.h"
#include "objects/object_assets.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "platform/kit.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"

namespace {

// A falling or freshly landed stone; one lying settled presses nothing.
bool PressingStone(const StoneRecord& s, const ObjectRecord& o)
{
    return s.active == 1 && s.state != StoneSettled && StoneTouches(s, o, 3);
}

} // namespace

// It works whenever it is dark; its picture follows the lights one frame
// late.
void UpdateLightSwitch(ObjectRecord& o)
{
    o.image = DarkFlag == 1 ? ChipTiles[ChipLampOff] : ChipTiles[ChipLampOn];
    for (const StoneRecord& s : StonePool) {
        if (DarkFlag != 1) return;
        if (!PressingStone(s, o)) continue;
        KitPlaySound(SwitchSound, KitPlayOnce);
        DarkFlag = 0;
    }
}

// A lit one is handled as lit in the same update.
void UpdateLampOff(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    for (const StoneRecord& s : StonePool) {
        if (!PressingStone(s, o)) continue;
        KitPlaySound(*ObjectKindOf(o.kind).sound, KitPlayOnce);
        o.kind = LampOn;
        return;
    }
}

// The last lamp lit brings the lights on.
void UpdateLampOn(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    for (const ObjectRecord& other : ObjectPool)
        if (other.active == 1 && other.kind == LampOff) return;
    if (DarkFlag == 1) {
        DarkFlag = 0;
        KitPlaySound(*ObjectKindOf(o.kind).sound, KitPlayOnce);
    }
}
