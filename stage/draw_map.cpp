#include "platform/kit.h"
#include "stage/cell_code.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "stage/stage_steps.h"

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The tile a cell shows, or -1 for codes the map drawing leaves to the
// objects (or to nobody).
int CellTile(int32_t v, const PlayerState& p)
{
    if ((v >= CellFirstGround && v <= CellLastScenery) || v == CellHardBlock ||
        (v >= CellFirstTallScenery && v <= CellLastTallScenery))
        return v - 1;
    if (v == CellBeltRightSlow) return ChipBelt + (StageClock % 20) / 5;
    if (v == CellBeltRightFast) return ChipBelt + StageClock % 4;
    // The slow left belts stop turning once the goal is touched.
    if (v == CellBeltLeftSlow) return p.stageClear == 0 ? ChipBelt + 3 - (StageClock % 20) / 5 : ChipBelt;
    if (v == CellBeltLeftFast) return ChipBelt + 3 - StageClock % 4;
    return -1;
}

} // namespace

// Background at a quarter of the camera's speed, the visible cells, the
// dark.
void DrawMap(const PlayerState& p)
{
    for (int i = 0; i < 9; ++i) KitDrawImageCentred(256 * (i + 1) - ScrollX / 4, 240, 2.0, 0.0, StageBackground, 1, 0);

    // Only cells that can reach the screen: the picture is the same as
    // walking the whole map.
    const int top = ScrollY - DrawnQuake();
    int firstRow = FloorDiv(top, CellSize);
    int lastRow = FloorDiv(top + ScreenHeight - 1, CellSize);
    int firstColumn = FloorDiv(ScrollX, CellSize);
    int lastColumn = FloorDiv(ScrollX + ScreenWidth - 1, CellSize);
    if (firstRow < 0) firstRow = 0;
    if (lastRow > MapHeight - 1) lastRow = MapHeight - 1;
    if (firstColumn < 0) firstColumn = 0;
    if (lastColumn > MapWidth - 1) lastColumn = MapWidth - 1;

    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int tile = CellTile(StageMap[r * MapWidth + c], p);
            if (tile < 0) continue;
            KitDrawImageCentred(ScreenX(CellSize * c + 16), ScreenY(CellSize * r + 16), 2.0, 0.0, ChipTiles[tile], 1,
                                0);
        }
    }

    DrawDarkOverlay();
}

// Drawn every frame; at opacity 0 it changes nothing.
void DrawDarkOverlay()
{
    KitSetAlphaBlend(DarkOpacity);
    KitDrawImageCentred(256, 240, 2.0, 0.0, BlackImage, 0, 0);
    KitBlendOff();
}
