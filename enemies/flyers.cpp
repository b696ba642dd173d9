// The flying family, which never touches the map: Flyer and Circler.
#include "enemies/enemy_steps.h"

#include "hero/player_state.h"
#include "stage/stage_assets.h"

#include <cmath>

// It flies on, its height stepping through a sine whose slope changes every
// 15 frames.
void StepFlyer(EnemyRecord& e)
{
    e.image = ChipTiles[36 + (e.timer % 32) / 16];
    MoveAhead(e, 1.0);
    e.y += std::sin(e.timer / 15) / 0.6;
}

// A loop of straight 20-frame legs; dir only turns its picture towards
// PIPSA.
void StepCircler(EnemyRecord& e, const PlayerState& p)
{
    e.image = ChipTiles[38 + (e.timer % 32) / 16];
    const int32_t a = e.timer / 20;
    e.x += std::cos(a) / 0.3;
    e.y += std::sin(a) / 0.3;
    e.dir = e.x < p.x ? 1 : 0;
}
