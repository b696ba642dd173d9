// The end of the game: out of the closing room and back to the title, for a
// fresh run from the first stage.
#include "scenes/scene_steps.h"

#include "stage/game_requests.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"

// Start leaves the closing room once its texts have had their time; jump
// does not.
void LeaveClosingRoom(PlayerState& p, const PadHoldCounters& pad)
{
    if (p.world != 3 || StageClock <= 840 || pad[PadStart] != 1) return;
    WriteTopScore(p);
    p.world = 0;
    p.stage = 0;
    EndGame(p);
}
