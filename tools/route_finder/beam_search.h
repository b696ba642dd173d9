// The search behind koble-pipsa-route: from the first play frame of a stage,
// short runs of controls are tried from a handful of saved games, and the
// best results are kept, until one of them touches the Kusudama.
#pragma once

#include <cstdint>
#include <vector>

struct SearchLimits {
    int beamWidth = 12;     // saved games kept after each round
    double seconds = 600.0; // wall-clock budget of the whole search
    int stallRounds = 60;   // rounds without a step forward before giving up
};

struct SearchResult {
    bool reachedGoal = false;
    std::vector<uint32_t> frames; // pad bits from the first play frame on
    double bestX = 0.0;           // furthest x any kept game reached
};

// Called by the route finder's main once the stage is in its first play
// frame. Leaves the game in the state at the end of the returned frames.
SearchResult SearchToGoal(const SearchLimits& limits);
