#include "hero/heroine.h"

#include "hero/heroine_steps.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"

// Her screen x is taken before she moves, so her picture matches the camera
// the map of this frame is drawn with.
void UpdateHeroine(PlayerState& p, const PadHoldCounters& pad)
{
    p.screenX = p.x - ScrollX;
    if (p.active == 1 && p.missState == Playing) {
        RunFormAnimations(p);
        if (p.growing == 0 && p.hurt == 0) MoveHeroine(p, pad);
    }
    RunMissSequence(p);
}
