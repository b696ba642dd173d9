// Enemies and bosses.
#pragma once

struct PlayerState;

// Stage-start scene: frees every record of the pool.
void ClearEnemyPool();
// Third update of every unpaused play frame.
void UpdateEnemies(PlayerState& p);
// Fourth drawing step of every play frame.
void DrawEnemies(const PlayerState& p);
