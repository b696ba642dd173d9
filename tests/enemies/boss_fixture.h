// The enemies' test stage turned into a boss room: 18 columns, the floor on
// rows 15 to 18 so a standing boss's centre is at y 416, PIPSA far outside.
#pragma once

#include "enemy_fixture.h"

#include "enemies/boss_steps.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"

class BossTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        MapWidth = 18;
        std::memset(StageMap, 0, sizeof StageMap);
        for (int r = 15; r <= 18; r++)
            for (int c = 0; c < MapWidth; c++) SetCell(c, r, CellFirstGround);
        ScrollX = 32;
        QuakeFlag = 0;
        DarkFlag = 0;
        StageMusic = StageMusicSounds[0];
        SceneId = Play;
        IntroClock = 55;
    }

    // A living boss as it stands after its gauge has filled.
    static EnemyRecord& PlaceBoss(int32_t kind, double x = 288, double y = 416)
    {
        EnemyRecord& e = Place(0, kind, x, y);
        e.hp = 50;
        e.hpShown = 50;
        return e;
    }

    // A falling stone right over the boss, where it hits.
    static void StoneOver(const EnemyRecord& e, int i = 0) { PlaceStone(i, e.x, e.y - 96); }

    static int Stops(int sound)
    {
        int n = 0;
        for (int i = 0; i < Frame.count; i++)
            if (Frame.calls[i].op == OpStop && Frame.calls[i].handle == sound) n++;
        return n;
    }
};
