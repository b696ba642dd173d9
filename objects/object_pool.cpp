// The pool of map objects and the scan that turns object cell codes into
// records. A cell that spawned keeps a replacement code, so it spawns once.
#include "objects/object_pool.h"

#include "objects/object_steps.h"
#include "objects/objects.h"
#include "stage/cell_code.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

#include <iterator>

ObjectRecord ObjectPool[ObjectPoolSize];
int32_t ObjectClock;

namespace {

// What a scanned cell code turns into, and the code it leaves in the cell.
struct CellSpawn {
    int32_t code;
    int32_t kind;
    int32_t leaves;
};

constexpr CellSpawn CellSpawns[] = {
    {CellBrick, Brick, CellBrickHeld},
    {CellCoinBox, CoinBox, CellCoinBoxHeld},
    {CellPowerBox, PowerBox, CellHardBlock},
    {CellCheckpoint, Checkpoint, CellEmpty},
    {CellExtraLife, ExtraLife, CellEmpty},
    {CellCoin, Coin, CellEmpty},
    {CellToggleOpen, ToggleOpen, CellToggleOpenHeld},
    {CellToggleSolid, ToggleSolid, CellToggleSolidHeld},
    {CellCrumbleBlock, CrumbleBlock, CellCrumbleBlockHeld},
    {CellLightSwitch, LightSwitch, CellLightSwitchHeld},
    {CellLamp, LampOff, CellLampHeld},
    {CellWarpEntrance, WarpEntrance, CellWarpEntranceHeld},
    {CellWarpExit, WarpExit, CellWarpExitHeld},
    {CellPowerUp, PowerUp, CellEmpty},
};

// Where each code stands in CellSpawns, or -1: the scan looks up every cell
// of the map in every frame.
constexpr int32_t SpawnCodeLimit = 128;
struct SpawnIndexTable {
    int8_t of[SpawnCodeLimit];
};

constexpr SpawnIndexTable MakeSpawnIndexTable()
{
    SpawnIndexTable t{};
    for (int8_t& index : t.of) index = -1;
    for (int8_t i = 0; i < (int8_t)std::size(CellSpawns); i++) t.of[CellSpawns[i].code] = i;
    return t;
}

constexpr SpawnIndexTable SpawnIndex = MakeSpawnIndexTable();

const CellSpawn* SpawnOfCode(int32_t code)
{
    if (code < 0 || code >= SpawnCodeLimit || SpawnIndex.of[code] < 0) return nullptr;
    return &CellSpawns[SpawnIndex.of[code]];
}

// The lowest free record from `next` on. The scan only takes records, so
// the lowest free one never moves back while it runs, and each search goes
// on from where the last one stopped.
ObjectRecord* TakeFreeObjectFrom(int& next)
{
    for (; next < ObjectPoolSize; next++)
        if (ObjectPool[next].active == 0) return &ObjectPool[next];
    return nullptr;
}

// The fields every scanned object starts with; the rest keep the values of
// the record's previous use.
ObjectRecord* SpawnAtCell(int c, int r, int& nextFree)
{
    ObjectRecord* o = TakeFreeObjectFrom(nextFree);
    if (!o) return nullptr;
    o->bobSpeed = 0.0;
    o->active = 1;
    o->x = CellSize * c + 16;
    o->y = CellSize * r + 16;
    o->bobOffset = 0;
    o->timer = 0;
    return o;
}

} // namespace

void ClearObjectPool()
{
    for (ObjectRecord& o : ObjectPool) o.active = 0;
    ObjectClock = 0;
}

ObjectRecord* TakeFreeObject()
{
    int from = 0;
    return TakeFreeObjectFrom(from);
}

int32_t* CellUnder(const ObjectRecord& o)
{
    const int c = o.x / CellSize;
    const int r = o.y / CellSize;
    if (c < 0 || c >= MapWidth || r < 0 || r >= MapHeight) return nullptr;
    return &StageMap[r * MapWidth + c];
}

// Called first by UpdateObjects, also while the objects are frozen. The
// whole map every frame: a cell the full pool turned away is tried again.
void ObjectSpawnScan(const PlayerState& p)
{
    int nextFree = 0;
    for (int r = 0; r < MapHeight; r++) {
        for (int c = 0; c < MapWidth; c++) {
            int32_t& cell = StageMap[r * MapWidth + c];
            const int32_t v = cell;
            if (v == CellEmpty) continue;
            if (const CellSpawn* s = SpawnOfCode(v)) {
                ObjectRecord* o = SpawnAtCell(c, r, nextFree);
                if (!o) continue;
                o->kind = s->kind;
                if (v == CellCheckpoint && !NoCheckpointYet(p)) o->kind = CheckpointSpent;
                cell = s->leaves;
            } else if (v == CellDrifter || (v == CellDrifterSource && StageClock % 60 == 1)) {
                ObjectRecord* o = SpawnAtCell(c, r, nextFree);
                if (!o) continue;
                o->kind = Drifter;
                if (v == CellDrifter) cell = CellEmpty;
            } else if (v == CellKusudama && CellSize * c <= ScrollX + 640) {
                // The Kusudama hangs from the top of its cell.
                ObjectRecord* o = SpawnAtCell(c, r, nextFree);
                if (!o) continue;
                o->y = CellSize * r;
                o->kind = Kusudama;
                cell = CellEmpty;
            }
        }
    }
}
