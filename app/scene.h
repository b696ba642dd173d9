// The scene machine: which steps a frame runs.
#pragma once

#include <cstdint>

enum SceneNumber : int32_t {
    Load = 0,
    EnterTitle = 1,
    Title = 10,
    WorldIntro = 98,
    PrepareStage = 99,
    Play = 100,
};

// The scene of the next frame. A step that changes it lets the rest of the
// current frame run as the frame began.
extern int32_t SceneId;
