// The one damage rule for PIPSA, used by the enemies, the bosses and the
// stones once their box touches hers while she is playing.
#pragma once

struct PlayerState;

// Starts a hit unless one is running or she is blinking; the next heroine
// update turns it into a shrink (big) or a lost life (small).
void HurtHeroine(PlayerState& p);
