// A small hand-made stage for the enemies' tests: 40 columns with ground at
// row 16 (a standing enemy's centre at y 496), the camera at the start,
// PIPSA far to the right, every pool empty, the assets loaded so sounds and
// pictures leave their mark in the frame record.
#pragma once

#include "app/load_assets.h"
#include "enemies/enemies.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "hero/stones.h"
#include "objects/object_pool.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "tests/support/small_stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

class EnemyTest : public testing::Test {
protected:
    PlayerState p{};

    void SetUp() override
    {
        LoadAllAssetsOnce();
        MakeSmallStage();
        DarkOpacity = 0;
        std::memset(EnemyPool, 0, sizeof EnemyPool);
        std::memset(ObjectPool, 0, sizeof ObjectPool);
        ClearStonePool();
        p = PlayerState{};
        p.active = 1;
        p.x = 1100;
        p.y = 496;
        p.form = 1;
        p.lives = 5;
        KitSeedRandom(1);
        ClearFrameRecord();
    }

    // A living record as the map would spawn it, at index i.
    static EnemyRecord& Place(int i, int32_t kind, double x, double y, int32_t dir = 0)
    {
        EnemyRecord& e = EnemyPool[i];
        e = EnemyRecord{};
        e.active = 1;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.dir = dir;
        e.gravity = 0.4;
        return e;
    }

    // A falling stone of the given age, its centre at (x, y).
    static StoneRecord& PlaceStone(int i, double x, double y, int32_t age = 91, int32_t state = 0)
    {
        return MakeStone(StonePool[i], x, y, age, state);
    }

    // One unpaused play frame of the enemies, with a fresh frame record and
    // the popping blocks listed from the object pool.
    void Tick()
    {
        ClearFrameRecord();
        ListPoppingBlocks();
        UpdateEnemies(p);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; i++) Tick();
    }

    static int InUse()
    {
        int n = 0;
        for (const EnemyRecord& e : EnemyPool) n += e.active != 0;
        return n;
    }
    static void FillPool()
    {
        for (int i = 0; i < EnemyPoolSize; i++) Place(i, Jumper, 400, 496);
    }
};
