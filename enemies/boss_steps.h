// The three bosses: what every boss does each living frame, the pieces
// their own steps share, and the explosion that ends the fight.
#pragma once

#include "enemies/enemy_pool.h"

#include <cstdint>

struct PlayerState;

// Every boss room's floor puts a standing boss's centre here.
constexpr double BossFloorY = 416;

// Living updates, one per boss, called by UpdateEnemies while PIPSA is
// neither growing nor hurt.
void UpdateJumpBoss(EnemyRecord& e, PlayerState& p);
void UpdateFloatBoss(EnemyRecord& e, PlayerState& p);
void UpdateSummonBoss(EnemyRecord& e, PlayerState& p);
// The defeated boss's explosion, jingle and the move to the next world,
// called by UpdateEnemies every frame, frozen world or not.
void ExplodeBoss(EnemyRecord& e, PlayerState& p);

// First of every living frame: the pattern clock and the gauge.
void StartBossFrame(EnemyRecord& e);
// Before the boss's own step, for the bosses that hurt on contact.
void TouchBoss(const EnemyRecord& e, PlayerState& p);
// Last of every living frame: no hit points left means defeated.
void EndBossFrame(EnemyRecord& e);

// The walking bosses start to fall when the floor under them is gone...
void CheckBossFooting(EnemyRecord& e);
// ... and fall with their gravity, showing one tile rising and another
// falling, until they land on the room's floor with a quake.
void FallBoss(EnemyRecord& e, int32_t risingTile, int32_t fallingTile);
// A falling or freshly landed stone takes damage hit points, at most once a
// frame and never during the cooldown or while PIPSA is losing a life.
void HitBossWithStones(EnemyRecord& e, const PlayerState& p, int32_t damage);
// Last of the boss's own step: 30 frames shown hurt and immune after a hit.
void CoolDownBoss(EnemyRecord& e, int32_t hurtTile);
// Two minions of kind, given timer, beside the boss; lost where the pool is
// full, but the summoning sound always plays.
void SummonPair(const EnemyRecord& e, int32_t kind, int32_t timer);
// Turns the boss towards the middle of the room.
void FaceRoomCentre(EnemyRecord& e);
