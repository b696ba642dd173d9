#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "stage/stage_steps.h"

// Only the first 22 rows of a wide layout are loaded: rows 22 to 25 are blank
// in every layout and nothing writes there, so they stay blank.
constexpr int WideLoadRows = 22;

void StartStage(const PlayerState& p)
{
    DarkFlag = 0;
    LightTimer = 0;
    DarkOpacity = 0;
    if (IsDarkStage(p.world, p.stage)) {
        DarkFlag = 1;
        DarkOpacity = 255;
    }

    const StageRow& chosen = StageLayout(p.world, p.stage);
    const int cells = chosen.width == MapMaxColumns ? WideLoadRows * MapMaxColumns : chosen.width * chosen.height;
    for (int i = 0; i < cells; ++i) StageMap[i] = chosen.map[i];
    MapWidth = chosen.width;
    MapHeight = chosen.height;
    StageMusic = chosen.music;
    StageBackground = chosen.background;

    QuakeFlag = 0;
    QuakeTimer = 0;
    QuakeOffset = 0;
    StageClock = 0;
    ScrollX = CellSize;

    // The closing room's tune plays once; every other stage's music is
    // started, and kept going, by StageTick.
    if (InClosingRoom(p)) KitPlaySound(StageMusic, KitPlayOnce);
}
