#include "hero/map_probe.h"

#include "stage/stage_map.h"

// Called by the heroine's movement, her grow animation and the stones
// whenever they look at a cell.
int32_t ProbeCell(int column, int row)
{
    if (column < 0 || column >= MapWidth || row < 0 || row >= MapHeight) return 0;
    return StageMap[row * MapWidth + column];
}

// Called by the same steps to ask whether a cell stops them.
int32_t ProbeSolid(int column, int row) { return TileSolid[ProbeCell(column, row)]; }
