// The pieces of the enemies' frame, shared by the files of enemies/. Only
// UpdateEnemies and the tests call them from outside their own file.
#pragma once

#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "stage/trig.h"

struct PlayerState;

// The lowest free record, or nullptr when all 256 are in use.
EnemyRecord* TakeFreeEnemy();
// First thing of every UpdateEnemies: enemy and boss cells near the camera
// become records.
void SpawnScan();

// Steps of the ordinary kinds, one per family, chosen by the kind a record
// has when its update starts.
void StepWalker(EnemyRecord& e);
void StepHopper(EnemyRecord& e);
void StepFreezer(EnemyRecord& e);
void StepLeafThrower(EnemyRecord& e);
void StepLeaf(EnemyRecord& e);
void StepBoomerangThrower(EnemyRecord& e, const PlayerState& p);
void StepBoomerang(EnemyRecord& e);
void StepBomb(EnemyRecord& e);
void StepBombBurst(EnemyRecord& e);
void StepFlyer(EnemyRecord& e);
void StepCircler(EnemyRecord& e, const PlayerState& p);

// After the kind step, for the kinds that walk, hop, stand or fall.
void CollideEnemyWithMap(EnemyRecord& e);
// The stones that strike this frame, by their places in the pool. Found once
// before the enemies move: nothing in the enemies' update starts, moves or
// frees a stone. The toggle blocks that strike are the popping blocks.
struct Strikers {
    int32_t stoneCount;
    int16_t stones[StoneCount];
};
Strikers FindStrikers();
// After the map: the striking stones and popping blocks it overlaps defeat
// it.
void DefeatByStonesAndBlocks(EnemyRecord& e, PlayerState& p, const Strikers& strikers);
// After the defeats: touching PIPSA hurts her.
void TouchHeroine(const EnemyRecord& e, PlayerState& p);
// Every frame of a defeated ordinary record: up, right, and off the bottom.
void FallDefeated(EnemyRecord& e);

// The Flyer's and the FloatBoss's drift up or down each frame. The timer is
// divided as a whole number on purpose: the sine is taken of 0, 1, 2 ...
// radians, 15 frames each, so the flight is a zigzag of straight legs, not a
// smooth wave.
inline double ZigzagDrift(int32_t timer) { return Sine(timer / 15) / 0.6; }

// dir 0 goes towards smaller x, dir 1 towards larger x.
inline void MoveAhead(EnemyRecord& e, double pixels)
{
    if (e.dir == 0) e.x -= pixels;
    else e.x += pixels;
}
