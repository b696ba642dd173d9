// A lost life and where it leads: the intro card again, or GAME OVER after
// the last life.
#include "hero/hero_assets.h"
#include "hero/heroine_steps.h"
#include "platform/kit.h"
#include "stage/game_requests.h"
#include "stage/player_state.h"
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
        p.lives -= 1;
        p.missState = Playing;
        GoToWorldIntro();
    }
    // The last life goes to GAME OVER a little before the intro card would.
    if (p.missClock == 279 && p.lives == 1) {
        p.missState = GameOverShown;
        p.missClock = 0;
        p.lives = 0;
    }
}
