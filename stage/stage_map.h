// The stage table, the working map of the current stage and the solidity of
// every cell code.
#pragma once

#include <cstdint>

constexpr int MapRows = 26;
constexpr int MapMaxColumns = 200;
constexpr int CellSize = 32;
// An object or enemy below this world y is gone: under the screen's bottom
// edge, at 576 with the camera's one height, by more than any picture.
constexpr int GoneBelowY = 624;

struct StageRow {
    const int32_t* map;
    int32_t width;
    int32_t height;
    int32_t music;
    int32_t background;
};

// The twelve stages of the three worlds, then the closing room.
constexpr int StageCount = 13;
extern StageRow StageTable[StageCount];
// The built-in layout of world w, stage s; the closing room is world 3,
// stage 0.
inline StageRow& StageLayout(int world, int stage) { return StageTable[world * 4 + stage]; }
// The second world's last stage and its boss room start dark and have the
// light cycle.
inline bool IsDarkStage(int world, int stage) { return world == 1 && (stage == 2 || stage == 3); }
extern int32_t StageMap[MapRows * MapMaxColumns];
extern int32_t MapWidth;
extern int32_t MapHeight;
extern int32_t StageMusic;
extern int32_t StageBackground;
// 1 where a cell code blocks movement.
extern const int32_t TileSolid[128];
