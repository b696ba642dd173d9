// What PIPSA collects by touching it: coins, power-ups, the extra life and
// the checkpoint; and the drifters of the closing room, which touch nothing.
// Coins into lives and the score's limit are the heroine's own rule.
#include "hero/hero_assets.h"
#include "objects/object_assets.h"
#include "objects/object_kinds.h"
#include "objects/object_steps.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"
#include "stage/stage_map.h"

namespace {

// Items let out of a box, and power-ups of the map, drop until they stand
// on a solid cell.
void Fall(ObjectRecord& o)
{
    const int c = o.x / CellSize;
    const int r = (o.y + 16) / CellSize;
    const bool inside = c >= 0 && c < MapWidth && r >= 0 && r < MapHeight;
    if (!inside || TileSolid[StageMap[r * MapWidth + c]] != 1) o.y += 8;
}

bool Collects(const PlayerState& p, const ObjectRecord& o) { return p.missState == Playing && HeroineTouches(p, o); }

} // namespace

void UpdateCoin(ObjectRecord& o, PlayerState& p)
{
    const ObjectKindInfo& info = ObjectKindOf(o.kind);
    o.image = ObjectPicture(o.kind);
    if (o.kind == DropCoin) Fall(o);
    if (!Collects(p, o)) return;
    KitPlaySound(*info.sound, KitPlayOnce);
    o.active = 0;
    p.score += info.points;
    p.coins += 1;
}

// A big heroine gets three times the points and a grow sequence that ends
// at once.
void UpdatePowerUp(ObjectRecord& o, PlayerState& p)
{
    const ObjectKindInfo& info = ObjectKindOf(o.kind);
    o.image = ObjectPicture(o.kind);
    Fall(o);
    if (p.growing != 0 || !Collects(p, o)) return;
    KitPlaySound(*info.sound, KitPlayOnce);
    p.growing = 1;
    p.growClock = 0;
    o.active = 0;
    p.score += p.form == 1 ? info.points : 3 * info.points;
}

void UpdateExtraLife(ObjectRecord& o, PlayerState& p)
{
    const ObjectKindInfo& info = ObjectKindOf(o.kind);
    o.image = ObjectPicture(o.kind);
    if (!Collects(p, o)) return;
    p.lives += 1;
    KitPlaySound(*info.sound, KitPlayOnce);
    o.active = 0;
    p.score += info.points;
}

// A pixel left each frame until it is left behind.
void UpdateDrifter(ObjectRecord& o)
{
    o.image = ObjectPicture(o.kind);
    o.x -= 1;
}

// After a lost life the stage starts again one cell left of it.
void UpdateCheckpoint(ObjectRecord& o, PlayerState& p)
{
    const ObjectKindInfo& info = ObjectKindOf(o.kind);
    o.image = ObjectPicture(o.kind);
    if (!Collects(p, o)) return;
    p.startX = o.x - CellSize;
    KitPlaySound(*info.sound, KitPlayOnce);
    o.active = 0;
    p.score += info.points;
}
