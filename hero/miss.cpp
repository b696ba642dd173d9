// A lost life: she stands, leaps and falls off the screen; the scenes decide
// where it leads.
#include "hero/hero_assets.h"
#include "hero/heroine_steps.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/stage_map.h"

// She stands still for a second, leaps, and falls off the screen through
// the map.
void RunMissSequence(PlayerState& p)
{
    if (p.missState != LosingLife) return;
    if (p.missClock == 0) KitStopSound(StageMusic);
    p.sprite = HeroSmallTiles[2];
    p.missClock += 1;
    if (p.missClock == 60) {
        KitPlaySound(MissJingle, KitPlayOnce);
        p.vy = 10.0;
        p.airState = MissLeap;
    }
    if (p.airState == MissLeap) {
        p.y -= (int)p.vy;
        p.vy -= p.gravity;
        if (p.vy < -p.maxFall) p.vy = -p.maxFall;
    }
    if (p.missClock == 300) {
        p.missState = Playing;
        LifeLost(p);
    }
    if (p.missClock == 279) LifeNearlyLost(p);
}
