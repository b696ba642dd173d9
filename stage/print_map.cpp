/*
 * Validates the stage numbers, then prints that layout row by row.
 */
#include "stage/print_map.h"

#include "stage/player_state.h"
#include "stage/stage_map.h"

// Reads only the built-in table.
int PrintStageMap(std::FILE* out, int world, int stage)
{
    const bool scrolling = world >= 0 && world <= 2 && stage >= 0 && stage <= 3;
    // Rejected before the lookup, so StageLayout only gets worlds and stages in range.
    if (!scrolling && !(world == ClosingRoomWorld && stage == 0)) return -1;
    const StageRow& row = StageLayout(world, stage);
    for (int r = 0; r < row.height; ++r) {
        // The space goes before every cell but the first, so no line ends in one.
        for (int c = 0; c < row.width; ++c)
            std::fprintf(out, c == 0 ? "%d" : " %d", static_cast<int>(row.map[r * row.width + c]));
        std::fputc('\n', out);
    }
    return 0;
}
