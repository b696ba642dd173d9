#include "hero/player_resets.h"

#include "hero/hero_assets.h"
#include "hero/stones.h"
#include "stage/gravity.h"
#include "stage/stage_map.h"

void InitPlayerForGame(PlayerState& p)
{
    p.world = 0;
    p.stage = 0;
    p.score = 0;
    p.coins = 0;
    InitPlayerForRun(p);
}

void InitPlayerForRun(PlayerState& p)
{
    p.startX = StageStartX;
    p.lives = 5;
    p.form = 1;
}

PlayerState& ResetPlayerForStage(PlayerState& p)
{
    p.sprite = HeroSmallTiles[0];
    p.x = p.startX;
    p.active = 1;
    // Her feet at y 512, the top of map row 16, in either form.
    p.y = p.form == 2 ? 480.0 : 496.0;
    if ((p.world == 0 || p.world == 1) && p.stage == 3) {
        p.y -= CellSize;
    } else if (p.world == 2 && p.stage == 3) {
        p.x = p.startX + 128;
        p.y -= CellSize;
    } else if (InClosingRoom(p)) {
        // The height above was taken for the form she had, so a big heroine
        // enters the closing room small and drops to the floor.
        p.form = 1;
        p.x = 288.0;
        p.y -= CellSize;
    }
    p.facing = 1;
    p.vx = 0;
    p.walking = 0;
    p.walkClock = 0;
    p.maxSpeed = 3.0;
    p.airState = OnGround;
    p.missState = Playing;
    p.accel = 0.2;
    p.growing = 0;
    p.growClock = 0;
    p.hurt = 0;
    p.hurtClock = 0;
    p.vy = 0;
    p.invincible = 0;
    p.invincibleClock = 0;
    p.gravity = Gravity;
    p.maxFall = 10.0;
    p.stageClear = 0;
    p.paused = 0;
    ClearStonePool();
    if (p.world < 0) p.world = 0;
    if (p.world > ClosingRoomWorld) p.world = ClosingRoomWorld;
    if (InClosingRoom(p)) p.stage = 0;
    return p;
}
