#include "enemies/enemies.h"
#include "enemies/enemy_steps.h"

EnemyRecord EnemyPool[EnemyPoolSize];

// Only the in-use field is cleared: a new occupant keeps whatever its spawn
// does not write.
void ClearEnemyPool()
{
    for (EnemyRecord& e : EnemyPool) e.active = EnemyFree;
}

EnemyRecord* TakeFreeEnemy()
{
    for (EnemyRecord& e : EnemyPool)
        if (e.active == EnemyFree) return &e;
    return nullptr;
}
