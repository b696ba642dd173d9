// The whole mutable state of the game in one record: save it, run on,
// restore it, and the game runs on exactly as it did.
#pragma once

#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "objects/object_pool.h"
#include "platform/kit_tables.h"
#include "stage/pad_hold.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"
#include "stage/stage_map.h"

constexpr int MaxSavedGlobals = 128;

struct GameSnapshot {
    PlayerState player;
    RunKind runKind;
    int32_t stageBeforePractice;
    PadHoldCounters pad;
    int32_t globals[MaxSavedGlobals];
    int32_t stageMap[MapRows * MapMaxColumns];
    StoneRecord stones[StoneCount];
    ObjectRecord objects[ObjectPoolSize];
    EnemyRecord enemies[EnemyPoolSize];
    KitState kit;
};

void SaveGame(GameSnapshot& s);
void RestoreGame(const GameSnapshot& s);
