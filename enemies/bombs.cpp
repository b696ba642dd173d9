// The FloatBoss's bombs: they fall, and burst where they land.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "stage/stage_assets.h"

// The map collision drops it and turns it into a BombBurst when it lands.
void StepBomb(EnemyRecord& e) { e.image = KindPicture(e); }

// Two pictures, then gone.
void StepBombBurst(EnemyRecord& e)
{
    if (e.timer <= 2) e.image = ChipTiles[ChipBombFlash];
    else if (e.timer <= 4) e.image = ChipTiles[ChipBombSmoke];
    if (e.timer == 5) e.active = EnemyFree;
}
