// A small hand-made stage for the heroine's tests: 40 columns of ground at
// row 16 (her feet at y 512), the camera at the start, the assets loaded so
// sounds and pictures leave their mark in the frame record.
#pragma once

#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/top_score.h"
#include "hero/heroine.h"
#include "hero/hurt.h"
#include "hero/player_resets.h"
#include "hero/stones.h"
#include "hud/hud.h"
#include "objects/objects.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/pad_hold.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "tests/support/own_home.h"
#include "tests/support/small_stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

constexpr uint32_t KeyRight = 0x4;
constexpr uint32_t KeyLeft = 0x2;
constexpr uint32_t KeyJump = 0x10;
constexpr uint32_t KeyRun = 0x20;
constexpr uint32_t KeyStart = 0x800;

class HeroTest : public testing::Test {
protected:
    PlayerState p{};
    PadHoldCounters pad{};
    std::string scoreFile;

    void SetUp() override
    {
        LoadAllAssetsOnce();
        scoreFile = (ThisTest().root / "SaveData.dat").string();
        TopScoreFile = scoreFile.c_str();
        MakeSmallStage();
        StageClock = 0;
        QuakeFlag = 0;
        StageMusic = StageMusicSounds[0];
        SceneId = Play;
        IntroClock = 7;
        p = PlayerState{};
        p.startX = 146.0;
        p.lives = 5;
        p.form = 1;
        ResetPlayerForStage(p);
        pad = PadHoldCounters{};
        ClearFrameRecord();
    }

    void TearDown() override { TopScoreFile = "SaveData.dat"; }

    // One play frame of the heroine with these keys held, the popping blocks
    // listed from the object pool as the objects' update leaves them, and
    // the updates that follow hers in the frame loop.
    void Step(uint32_t keys)
    {
        UpdatePadHold(pad, keys);
        ListPoppingBlocks();
        UpdateHeroine(p, pad);
        RunGameOver(p, pad);
        LeaveClosingRoom(p, pad);
        ClampRunCounters(p);
        UpdateStones(p);
    }
    void Steps(uint32_t keys, int frames)
    {
        for (int i = 0; i < frames; i++) Step(keys);
    }

    static int ActiveStones()
    {
        int n = 0;
        for (const StoneRecord& s : StonePool) n += s.active == 1;
        return n;
    }
};
