// Every whole-number global of the game by its name, for the sim's dumps and
// for savestates. A new global joins this table where it is born.
#pragma once

#include <cstdint>

struct GlobalField {
    const char* name;
    int32_t* value;
};

extern const GlobalField GameGlobals[];
extern const int GameGlobalCount;
