// The one pull of the game's world.
#pragma once

// What every falling thing loses of its upward speed each frame: the
// heroine, the enemies, their leaves and boomerangs, a boss, a brick's
// fragments and a thrown stone.
constexpr double Gravity = 0.4;
