// The pieces of the object update, shared by the files of the object kinds.
#pragma once

#include "objects/object_pool.h"

#include <cstdint>

struct PlayerState;
struct StoneRecord;

// The lowest free record of the pool, or nullptr when every record is in use.
ObjectRecord* TakeFreeObject();
// Start of every object update: object cell codes of the map become records.
void ObjectSpawnScan(const PlayerState& p);
// The map cell under the object's centre, or nullptr outside the map.
int32_t* CellUnder(const ObjectRecord& o);

// A stone's box reaches 32 px above its centre and 32 * reach below it, and
// 32 px to either side.
bool StoneTouches(const StoneRecord& s, const ObjectRecord& o, int reach);
// Her box against the object's 32 by 32 box.
bool HeroineTouches(const PlayerState& p, const ObjectRecord& o);

// The kinds' frames, one family to a file, called by UpdateObjects.
void UpdateBrick(ObjectRecord& o, PlayerState& p);
void UpdateCrumbleBlock(ObjectRecord& o, PlayerState& p);
void UpdateDebris(ObjectRecord& o);
void UpdateToggleOpen(ObjectRecord& o);
void UpdateToggleSolid(ObjectRecord& o);
void UpdateLightSwitch(ObjectRecord& o);
void UpdateLampOff(ObjectRecord& o);
void UpdateLampOn(ObjectRecord& o);
void UpdateItemBox(ObjectRecord& o);
void UpdateUsedBox(ObjectRecord& o);
void UpdateWarpEntrance(ObjectRecord& o);
void UpdateWarpExit(ObjectRecord& o);
void UpdateCoin(ObjectRecord& o, PlayerState& p);
void UpdatePowerUp(ObjectRecord& o, PlayerState& p);
void UpdateExtraLife(ObjectRecord& o, PlayerState& p);
void UpdateDrifter(ObjectRecord& o);
void UpdateCheckpoint(ObjectRecord& o, PlayerState& p);
void UpdateKusudama(ObjectRecord& o, PlayerState& p);
// After the records, every frame: the lights of the dark stages.
void RunLightCycle(const PlayerState& p);
