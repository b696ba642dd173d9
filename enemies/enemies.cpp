/*
 * Gives the three enemy entry points empty bodies, so calling them changes nothing.
 */
#include "enemies/enemies.h"

void ClearEnemyPool() {}
void UpdateEnemies(PlayerState&) {}
void DrawEnemies(const PlayerState&) {}
