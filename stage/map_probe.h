// How the heroine, her stones, the enemies and the objects read the working
// map, and what the conveyor belts in it do.
#pragma once

#include "stage/cell_code.h"

#include <cstdint>

// The code of cell (column, row) of the current stage; 0 outside the map,
// where a stone carried by a belt past either end can look.
int32_t ProbeCell(int column, int row);
// 1 when that cell blocks movement, 0 when not (and outside the map).
int32_t ProbeSolid(int column, int row);

// How far a belt carries whatever stands on it each frame: the heroine, a
// lying stone and a walking enemy alike. Each belt is looked for in turn,
// under the x the belts before it have left.
struct Belt {
    int32_t code;
    double push;
};
constexpr Belt Belts[4] = {
    {CellBeltRightSlow, 1.0}, {CellBeltRightFast, 2.4}, {CellBeltLeftSlow, -1.0}, {CellBeltLeftFast, -2.4}};
