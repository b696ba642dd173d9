#include "hero/heroine.h"

#include "hero/stones.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"

// The stones go first so she is drawn over them. While blinking she shows
// on four frames of every ten.
void DrawHeroine(const PlayerState& p)
{
    DrawStones();
    if (p.active != 1) return;
    if (p.invincible == 1 && p.invincibleClock % 10 <= 5) return;
    KitDrawImageCentred((int)p.screenX, ScreenY((int)p.y), 2.0, 0, p.sprite, 1, p.facing != 1);
}
