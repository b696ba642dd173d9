/*
 * Bounds-checked reads of the row-major working map; solidity is the cell's code looked up in
 * TileSolid.
 */
#include "stage/map_probe.h"

#include "stage/stage_map.h"

int32_t ProbeCell(int column, int row)
{
    if (column < 0 || column >= MapWidth || row < 0 || row >= MapHeight) return 0;
    return StageMap[row * MapWidth + column];
}

int32_t ProbeSolid(int column, int row) { return TileSolid[ProbeCell(column, row)]; }
