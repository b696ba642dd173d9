// Scene numbers in a test's messages by their names, "Play (100)" rather
// than a bare 100: compare CurrentScene() with the scene wanted.
#pragma once

#include "scenes/scene.h"

#include <cstdint>
#include <ostream>

inline const char* SceneNameOf(int32_t id)
{
    switch (id) {
    case Load: return "Load";
    case EnterTitle: return "EnterTitle";
    case Title: return "Title";
    case WorldIntro: return "WorldIntro";
    case PrepareStage: return "PrepareStage";
    case Play: return "Play";
    default: return "no scene";
    }
}

inline void PrintTo(SceneNumber scene, std::ostream* out) { *out << SceneNameOf(scene) << " (" << (int)scene << ")"; }

inline SceneNumber CurrentScene() { return SceneNumber(SceneId); }
