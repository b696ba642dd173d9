// The scene machine: which steps a frame runs. The scenes' own steps are in
// scenes/scene_steps.h, in the order of play.
#pragma once

#include "stage/game_requests.h"

#include <cstdint>

enum SceneNumber : int32_t {
    Load = 0,
    EnterTitle = 1,
    Title = 10,
    WorldIntro = 98,
    PrepareStage = 99,
    Play = 100,
};

// The scene of the next frame. Only the frame loop, the scenes' steps and
// the scene requests (stage/game_requests.h, carried out in scene.cpp)
// change it; the rest of the current frame runs as the frame began.
extern int32_t SceneId;
