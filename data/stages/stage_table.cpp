// The table of stages, the working map it starts from, and which cell codes
// block movement.
#include "data/stages/stage_layouts.h"
#include "stage/stage_map.h"

int32_t StageMap[MapRows * MapMaxColumns];

// Music and background handles are filled in by the stage asset loader.
StageRow StageTable[StageCount] = {
    {LayoutW0S0, 200, 26, 0, 0}, {LayoutW0S1, 200, 26, 0, 0}, {LayoutW0S2, 200, 26, 0, 0}, {LayoutW0S3, 18, 26, 0, 0},
    {LayoutW1S0, 200, 26, 0, 0}, {LayoutW1S1, 200, 26, 0, 0}, {LayoutW1S2, 200, 26, 0, 0}, {LayoutW1S3, 18, 26, 0, 0},
    {LayoutW2S0, 200, 26, 0, 0}, {LayoutW2S1, 200, 26, 0, 0}, {LayoutW2S2, 200, 26, 0, 0}, {LayoutW2S3, 18, 26, 0, 0},
    {LayoutW3S0, 18, 26, 0, 0},
};

// Ground 1-8, bricks and boxes 17-26, toggle and crumbling blocks 68-70 and
// the four conveyors 73-76 block movement; nothing else does.
const int32_t TileSolid[128] = {
    0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, //   0- 15
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, //  16- 31
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  32- 47
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  48- 63
    0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, //  64- 79
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  80- 95
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  96-111
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 112-127
};
