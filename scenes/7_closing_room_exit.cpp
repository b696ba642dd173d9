// The end of the game: the closing room's texts, and out of it back to the
// title, for a fresh run from the first stage.
#include "scenes/scene_steps.h"

#include "hud/hud.h"
#include "platform/kit.h"

#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/run_kind.h"
#include "stage/stage_globals.h"

// Start leaves the closing room once its texts have had their time; jump
// does not.
void LeaveClosingRoom(PlayerState& p, const PadHoldCounters& pad)
{
    if (!InClosingRoom(p) || StageClock <= 840 || pad[PadStart] != 1) return;
    if (!RunIsPractice(CurrentRunKind)) WriteTopScore(p);
    p.world = 0;
    p.stage = 0;
    EndGame(p);
}

void DrawClosingRoomTexts(const PlayerState& p)
{
    if (!InClosingRoom(p)) return;
    const uint32_t white = KitColourValue(255, 255, 255);
    KitDrawFormattedText(104, 150, 2, 2, white, MessageFont, "CONGRATULATIONS!");
    KitDrawFormattedText(94, 190, 2, 2, white, MessageFont, "YOUR QUEST IS OVER.");
}
