// The stage table, the working map of the current stage and the solidity of
// every cell code.
#pragma once

#include <cstdint>

constexpr int MapRows = 26;
constexpr int MapMaxColumns = 200;
constexpr int CellSize = 32;

struct StageRow {
    const int32_t* map;
    int32_t width;
    int32_t height;
    int32_t music;
    int32_t background;
};

// Row 0 is the current stage; the stage of world w, stage s is row w*4 + s + 1.
extern StageRow StageTable[14];
extern int32_t StageMap[MapRows * MapMaxColumns];
extern int32_t MapWidth;
extern int32_t MapHeight;
extern int32_t StageMusic;
extern int32_t StageBackground;
// 1 where a cell code blocks movement.
extern const int32_t TileSolid[128];
