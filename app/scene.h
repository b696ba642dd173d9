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

// The scene of the next frame. Only the frame loop and the requests below
// change it; the rest of the current frame runs as the frame began.
extern int32_t SceneId;

// The steps ask for a new scene through these, and nothing else.
// The intro card of the stage the record names: after the title, a lost
// life, the goal and a boss's defeat.
void GoToWorldIntro();
// The stage start, when the intro card has had its time.
void GoToPrepareStage();
// Back to the title music and screen: after a game over, and out of the
// closing room.
void ReturnToTitle();
