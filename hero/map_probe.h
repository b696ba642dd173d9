// How the heroine and her stones read the working map.
#pragma once

#include <cstdint>

// The code of cell (column, row) of the current stage; 0 outside the map,
// where a stone carried by a belt past either end can look.
int32_t ProbeCell(int column, int row);
// 1 when that cell blocks movement, 0 when not (and outside the map).
int32_t ProbeSolid(int column, int row);
