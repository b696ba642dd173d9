/*
 * Defines two clocks, zero at start; the three functions do nothing.
 */
#include "hud/hud.h"

int32_t HudClock;
int32_t IntroClock;

void DrawHud(const PlayerState&) {}
void RunWorldIntro(const PlayerState&) {}
void TogglePause(PlayerState&, const PadHoldCounters&) {}
