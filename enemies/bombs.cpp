// The FloatBoss's bombs: they fall, and burst where they land.
#include "enemies/enemy_steps.h"

#include "stage/stage_assets.h"

// The map collision drops it and turns it into a BombBurst when it lands.
void StepBomb(EnemyRecord& e) { e.image = ChipTiles[109]; }

// Two pictures, then gone.
void StepBombBurst(EnemyRecord& e)
{
    if (e.timer <= 2) e.image = ChipTiles[110];
    else if (e.timer <= 4) e.image = ChipTiles[111];
    if (e.timer == 5) e.active = EnemyFree;
}
