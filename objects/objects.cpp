/*
 * Holds the object clock; the three calls below do nothing.
 */
#include "objects/objects.h"

int32_t ObjectClock;

void ClearObjectPool() {}
void UpdateObjects(PlayerState&) {}
void DrawObjects(const PlayerState&) {}
