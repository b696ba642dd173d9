// What must hold after every frame of any play, however wild the controls.
#pragma once

#include <string>

struct SoakWatch {
    int framesInGround = 0; // frames in a row with her centre in a solid cell
};

// The longest she may stay with her centre in solid ground: a toggle block
// that turns solid around her, or growing under a low ceiling, puts her
// there until the rules push her out.
constexpr int MaxFramesInGround = 64;

// Empty when all is well, else what was found broken.
std::string CheckInvariants(SoakWatch& watch);
