// Lost lives, GAME OVER, the way out of the closing room, and the limits
// of score, coins and lives.
#include "hero/hero_assets.h"
#include "hero/heroine_steps.h"
#include "hero/player_resets.h"
#include "platform/kit.h"
#include "stage/game_requests.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

// What a game over and leaving the closing room both give the next run.
void FreshRun(PlayerState& p)
{
    p.missState = Playing;
    p.score = 0;
    p.coins = 0;
    InitPlayerForRun(p);
    ReturnToTitle();
}

} // namespace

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

// The best score is saved before any press can leave the screen.
void RunGameOver(PlayerState& p, const PadHoldCounters& pad)
{
    if (p.missState != GameOverShown) return;
    p.missClock += 1;
    if (p.missClock == 1) KitPlaySound(GameOverJingle, KitPlayOnce);
    if (p.missClock == 399) WriteTopScore(p);
    if (p.missClock >= 400 && (pad[PadJump] == 1 || pad[PadStart] == 1)) FreshRun(p);
}

// Start leaves the closing room once its texts have had their time; jump
// does not.
void LeaveEnding(PlayerState& p, const PadHoldCounters& pad)
{
    if (p.world != 3 || StageClock <= 840 || pad[PadStart] != 1) return;
    WriteTopScore(p);
    p.world = 0;
    p.stage = 0;
    FreshRun(p);
}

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
