#include "hero/heroine.h"

void UpdateHeroine(PlayerState&, const PadHoldCounters&) {}
void DrawHeroine(const PlayerState&) {}
