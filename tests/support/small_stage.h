// What the heroine's, the objects' and the enemies' tests share: every asset
// loaded so pictures and sounds leave their mark in the frame record, and a
// small hand-made stage of 40 columns with ground at row 16 (feet at y 512),
// the camera at its start.
#pragma once

#include "app/load_assets.h"
#include "hero/stones.h"
#include "platform/kit_tables.h"
#include "stage/cell_code.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

#include <cstdint>
#include <cstring>

// Once per run, and again after a test that shut the kit down.
inline void LoadAllAssetsOnce()
{
    if (FindImage(ChipTiles[0])) return;
    LoadStageAssets();
    LoadHeroineAssets();
    LoadObjectAssets();
    LoadEnemyAssets();
}

// Makes s a stone in use at (x, y), of that age and state, nothing else set.
inline StoneRecord& MakeStone(StoneRecord& s, double x, double y, int32_t age, int32_t state)
{
    s = StoneRecord{};
    s.active = 1;
    s.x = x;
    s.y = y;
    s.age = age;
    s.state = state;
    return s;
}

inline void SetCell(int c, int r, int32_t code) { StageMap[r * MapWidth + c] = code; }

inline void MakeSmallStage()
{
    MapWidth = 40;
    MapHeight = 26;
    std::memset(StageMap, 0, sizeof StageMap);
    for (int c = 0; c < MapWidth; c++) SetCell(c, 16, CellFirstGround);
    ScrollX = 32;
    ScrollY = 128;
    QuakeOffset = 0;
}

// How many times the current frame started the sound.
inline int SoundsPlayed(int sound)
{
    int n = 0;
    for (int i = 0; i < Frame.count; i++) n += Frame.calls[i].op == OpSound && Frame.calls[i].handle == sound;
    return n;
}
