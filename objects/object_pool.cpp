// The pool of map objects and the scan that turns object cell codes into
// records. A cell that spawned keeps a replacement code, so it spawns once.
#include "objects/object_pool.h"

#include "hero/player_state.h"
#include "objects/object_steps.h"
#include "objects/objects.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

ObjectRecord ObjectPool[ObjectPoolSize];
int32_t ObjectClock;

namespace {

// What a scanned cell code turns into, and the code it leaves in the cell.
struct CellSpawn {
    int32_t code;
    int32_t kind;
    int32_t leaves;
};

const CellSpawn CellSpawns[] = {
    {17, Brick, 18},         {21, CoinBox, 22},       {23, PowerBox, 24},     {26, Checkpoint, 0},
    {28, ExtraLife, 0},      {29, Coin, 0},           {65, ToggleOpen, 66},   {67, ToggleSolid, 68},
    {69, CrumbleBlock, 70},  {71, LightSwitch, 72},   {77, LampOff, 78},      {79, WarpEntrance, 80},
    {81, WarpExit, 82},      {90, PowerUp, 0},
};

const CellSpawn* SpawnOfCode(int32_t code)
{
    for (const CellSpawn& s : CellSpawns)
        if (s.code == code) return &s;
    return nullptr;
}

// The fields every scanned object starts with; the rest keep the values of
// the record's previous use.
ObjectRecord* SpawnAtCell(int c, int r)
{
    ObjectRecord* o = TakeFreeObject();
    if (!o) return nullptr;
    o->bobSpeed = 0.0;
    o->active = 1;
    o->x = 32 * c + 16;
    o->y = 32 * r + 16;
    o->bobOffset = 0;
    o->timer = 0;
    return o;
}

} // namespace

// Called by the frame loop in the stage-start scene, after StartStage.
void ClearObjectPool()
{
    for (ObjectRecord& o : ObjectPool) o.active = 0;
}

// Called by the scan and by every object that releases another.
ObjectRecord* TakeFreeObject()
{
    for (ObjectRecord& o : ObjectPool)
        if (o.active == 0) return &o;
    return nullptr;
}

// Called by the objects that write their own cell.
int32_t* CellUnder(const ObjectRecord& o)
{
    const int c = o.x / 32;
    const int r = o.y / 32;
    if (c < 0 || c >= MapWidth || r < 0 || r >= MapHeight) return nullptr;
    return &StageMap[r * MapWidth + c];
}

// Called first by UpdateObjects, also while the objects are frozen. The
// whole map every frame: a cell the full pool turned away is tried again.
void ObjectSpawnScan(const PlayerState& p)
{
    for (int r = 0; r < MapHeight; r++) {
        for (int c = 0; c < MapWidth; c++) {
            int32_t& cell = StageMap[r * MapWidth + c];
            const int32_t v = cell;
            if (v == 0) continue;
            if (const CellSpawn* s = SpawnOfCode(v)) {
                ObjectRecord* o = SpawnAtCell(c, r);
                if (!o) continue;
                o->kind = s->kind;
                if (v == 26 && p.startX != 146.0) o->kind = CheckpointSpent;
                cell = s->leaves;
            } else if (v == 91 || (v == 92 && StageClock % 60 == 1)) {
                ObjectRecord* o = SpawnAtCell(c, r);
                if (!o) continue;
                o->kind = Drifter;
                if (v == 91) cell = 0;
            } else if (v == 99 && 32 * c <= ScrollX + 640) {
                // The goal ball hangs from the top of its cell.
                ObjectRecord* o = SpawnAtCell(c, r);
                if (!o) continue;
                o->y = 32 * r;
                o->kind = Kusudama;
                cell = 0;
            }
        }
    }
}
