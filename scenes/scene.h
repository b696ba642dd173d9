// The scene machine: which steps a frame runs, and what follows what. The
// scenes' own steps are in scenes/scene_steps.h, in the order of play.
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

// The scene of the next frame. Only the frame loop and the scenes change it
// (scene.cpp holds what follows the goal, a boss and a lost life); the rest
// of the current frame runs as the frame began.
extern int32_t SceneId;

// The intro card of the stage the record names: after the title, a lost
// life, the goal and a boss's defeat.
void GoToWorldIntro();
// The stage start, when the intro card has had its time.
void GoToPrepareStage();
// Back to the title music and screen: after a game over, and out of the
// closing room.
void ReturnToTitle();
