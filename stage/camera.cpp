#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "stage/stage_steps.h"

// Called once at stage start, then last in every play frame (paused or not),
// after the drawing: each frame is drawn with the previous frame's camera.
void UpdateCamera(double heroineX)
{
    // The camera only ever moves right, keeping her left of screen x 205.
    const int32_t target = static_cast<int32_t>(heroineX) - 204;
    if (target > ScrollX) ScrollX = target;
    if (ScrollX < CellSize) ScrollX = CellSize;
    ScrollY = 128;
    // Applied last: the map's last column and column 0 never show.
    const int32_t last = (MapWidth - 17) * CellSize;
    if (ScrollX > last) ScrollX = last;
}
