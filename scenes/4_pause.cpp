// The pause: start pressed in a play frame stops everything but the drawing.
#include "scenes/scene_steps.h"

#include "platform/kit.h"
#include "stage/player_state.h"

// The updates of the same frame run only if this leaves the game unpaused.
// No pause while a life is being lost or the game is over, after the goal
// or a boss's defeat, or in the closing room. One sound marks both pausing
// and resuming.
void TogglePause(PlayerState& p, const PadHoldCounters& pad)
{
    if (pad[PadStart] != 1 || p.missState != Playing || p.stageClear != 0 || p.world == 3) return;
    p.paused = p.paused == 0 ? 1 : 0;
    KitPlaySound(PauseSound, KitPlayOnce);
}
