// The walking family: Walker and Runner, Hopper and Jumper, Freezer.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "enemies/enemy_assets.h"
#include "platform/kit.h"
#include "stage/stage_assets.h"

// A Runner goes twice as fast as a Walker; two tiles take turns every 10
// frames.
void StepWalker(EnemyRecord& e)
{
    e.image = KindPicture(e);
    MoveAhead(e, KindInfo(e.kind).speed);
}

// A jump every 120 frames when on the ground; only the Hopper moves, and
// only in the air.
void StepHopper(EnemyRecord& e)
{
    if (e.timer % 120 == 0 && e.airborne == 0) {
        e.airborne = 1;
        e.vy = 8.5;
    }
    if (e.airborne == 0) {
        e.image = KindPicture(e);
    } else {
        e.image = ChipTiles[ChipHopperLeaping];
        MoveAhead(e, KindInfo(e.kind).speed);
    }
}

// It stands still for the first 60 frames of every 180, with a chill as it
// stops, and walks the rest.
void StepFreezer(EnemyRecord& e)
{
    if (e.timer % 180 == 0) KitPlaySound(FreezeSound, KitPlayOnce);
    if (e.timer % 180 < 60) {
        e.image = ChipTiles[ChipFreezerStanding];
    } else {
        e.image = KindPicture(e);
        MoveAhead(e, KindInfo(e.kind).speed);
    }
}
