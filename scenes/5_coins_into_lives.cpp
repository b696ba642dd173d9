// The run's counters in play: a hundred coins make a life, and the score and
// the lives stop at what the status line can show.
#include "scenes/scene_steps.h"

#include "hero/hero_assets.h"
#include "platform/kit.h"
#include "stage/player_state.h"

void ClampRunCounters(PlayerState& p)
{
    if (p.score > 999999) p.score = 999999;
    if (p.coins >= 100) {
        p.lives += 1;
        p.coins = 0;
        KitPlaySound(LifeUpSound, KitPlayOnce);
    }
    if (p.lives > 99) p.lives = 99;
}
