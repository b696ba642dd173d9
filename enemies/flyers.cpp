// The flying family, which never touches the map: Flyer and Circler.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_steps.h"

#include "stage/player_state.h"

// It flies on, zigzagging up and down.
void StepFlyer(EnemyRecord& e)
{
    e.image = KindPicture(e);
    MoveAhead(e, KindInfo(e.kind).speed);
    e.y += ZigzagDrift(e.timer);
}

// A loop of straight 20-frame legs (again a whole-number division: the
// angle steps one radian a leg); dir only turns its picture towards PIPSA.
void StepCircler(EnemyRecord& e, const PlayerState& p)
{
    e.image = KindPicture(e);
    const int32_t a = e.timer / 20;
    e.x += Cosine(a) / 0.3;
    e.y += Sine(a) / 0.3;
    e.dir = e.x < p.x ? 1 : 0;
}
