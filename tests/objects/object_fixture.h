// A small hand-made stage for the object tests: 40 columns of ground at row
// 16, the camera at the start, PIPSA standing at x 146, the pools empty, and
// the assets loaded so pictures and sounds leave their mark in the frame
// record.
#pragma once

#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "hero/heroine.h"
#include "hero/player_resets.h"
#include "hero/stones.h"
#include "hud/hud.h"
#include "objects/object_pool.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "tests/support/small_stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// How many times this frame started (OpSound) or stopped (OpStop) a sound.
inline int FrameSoundCalls(KitOp op, int sound)
{
    int n = 0;
    for (int i = 0; i < Frame.count; i++) n += Frame.calls[i].op == op && Frame.calls[i].handle == sound;
    return n;
}

// The records in use of one kind, in pool order.
inline std::vector<const ObjectRecord*> Live(int32_t kind)
{
    std::vector<const ObjectRecord*> found;
    for (const ObjectRecord& o : ObjectPool)
        if (o.active == 1 && o.kind == kind) found.push_back(&o);
    return found;
}

inline int LiveCount()
{
    int n = 0;
    for (const ObjectRecord& o : ObjectPool) n += o.active == 1;
    return n;
}

class ObjectTest : public testing::Test {
protected:
    PlayerState p{};

    void SetUp() override
    {
        LoadAllAssetsOnce();
        MakeSmallStage();
        StageClock = 1;
        QuakeFlag = 0;
        DarkFlag = 0;
        DarkOpacity = 0;
        LightTimer = 0;
        StageMusic = StageMusicSounds[0];
        SceneId = Play;
        p = PlayerState{};
        p.startX = 146.0;
        p.lives = 5;
        p.form = 1;
        ResetPlayerForStage(p);
        std::memset(ObjectPool, 0, sizeof ObjectPool);
        ObjectClock = 0;
        ClearFrameRecord();
    }

    static int32_t Cell(int c, int r) { return StageMap[r * MapWidth + c]; }

    // A stone that has waited its 90 frames, its centre at (x, y).
    static StoneRecord& PlaceStone(double x, double y, int32_t state = 0, int32_t thrown = 0)
    {
        for (StoneRecord& s : StonePool) {
            if (s.active != 0) continue;
            MakeStone(s, x, y, 100, state).thrown = thrown;
            return s;
        }
        ADD_FAILURE() << "stone pool full";
        return StonePool[0];
    }

    // A new frame record, then one object update.
    void Update()
    {
        ClearFrameRecord();
        UpdateObjects(p);
    }
};
