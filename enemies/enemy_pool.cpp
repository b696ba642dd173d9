#include "enemies/enemies.h"
#include "enemies/enemy_steps.h"

EnemyRecord EnemyPool[EnemyPoolSize];

// Called by the stage-start scene. Only the in-use field is cleared: a new
// occupant keeps whatever its spawn does not write.
void ClearEnemyPool()
{
    for (EnemyRecord& e : EnemyPool) e.active = EnemyFree;
}

// Called by every spawn: the map scan, throws, drops and summons.
EnemyRecord* TakeFreeEnemy()
{
    for (EnemyRecord& e : EnemyPool)
        if (e.active == EnemyFree) return &e;
    return nullptr;
}
