// The object update: clock, spawn scan, every record in pool order, lights.
#include "objects/object_steps.h"
#include "objects/objects.h"
#include "stage/bob.h"
#include "stage/cell_code.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

// The kinds in a fixed order: a record that changes kind (a lit lamp, a
// struck box, a fragment taking the broken brick's record) is handled as its
// new kind in the same update, because that kind comes later.
void RunKind(ObjectRecord& o, PlayerState& p)
{
    if (o.kind == Brick) UpdateBrick(o, p);
    if (o.kind == ToggleOpen) UpdateToggleOpen(o);
    if (o.kind == ToggleSolid) UpdateToggleSolid(o);
    if (o.kind == CrumbleBlock) UpdateCrumbleBlock(o, p);
    if (o.kind == LightSwitch) UpdateLightSwitch(o);
    if (o.kind == LampOff) UpdateLampOff(o);
    if (o.kind == LampOn) UpdateLampOn(o);
    if (o.kind == Debris) UpdateDebris(o);
    if (o.kind == CoinBox || o.kind == PowerBox) UpdateItemBox(o);
    if (o.kind == WarpEntrance) UpdateWarpEntrance(o);
    if (o.kind == WarpExit) UpdateWarpExit(o);
    if (o.kind == UsedBox) UpdateUsedBox(o);
    if (o.kind == DropCoin || o.kind == Coin) UpdateCoin(o, p);
    if (o.kind == PowerUp) UpdatePowerUp(o, p);
    if (o.kind == ExtraLife) UpdateExtraLife(o, p);
    if (o.kind == Drifter) UpdateDrifter(o);
    if (o.kind == Checkpoint) UpdateCheckpoint(o, p);
    if (o.kind == Kusudama) UpdateKusudama(o, p);
}

// Far behind the camera or below the map: gone, and its cell with it. The
// camera never goes back, so the place is never seen again.
void RemoveIfGone(ObjectRecord& o)
{
    if (o.screenX >= -64 && o.y <= GoneBelowY) return;
    o.active = 0;
    if (o.kind >= Debris) return;
    if (int32_t* cell = CellUnder(o)) *cell = CellEmpty;
}

} // namespace

// While she grows or is hurt the records stand still; the clock, the scan
// and the lights go on.
void UpdateObjects(PlayerState& p)
{
    ObjectClock += 1;
    ObjectSpawnScan(p);
    if (p.growing != 1 && p.hurt != 1) {
        for (ObjectRecord& o : ObjectPool) {
            if (o.active != 1) continue;
            o.screenX = o.x - ScrollX;
            StepBob(o.bobbing, o.bobOffset, o.bobSpeed);
            RunKind(o, p);
            RemoveIfGone(o);
        }
    }
    RunLightCycle(p);
    ListPoppingBlocks();
}
