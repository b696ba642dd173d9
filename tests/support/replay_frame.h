// One frame of a recorded run through the headless game's real frame loop:
// the replay's controls for the frame, and a replay that starts at a stage
// jumps to its intro card after the first frame, as the sim does.
#pragma once

#include "app/frame_loop.h"
#include "platform/headless/headless.h"
#include "recording/replay.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"

// frame counts from 1.
inline void RunReplayFrame(const Replay& replay, size_t frame)
{
    HeadlessPadBits = replay.frames[frame - 1];
    CarryOutRunChoice(Player, MenuChoiceBefore(replay.menus, frame));
    RunFrame();
    if (frame == 1 && replay.hasStage) {
        Player.world = replay.world;
        Player.stage = replay.stage;
        GoToWorldIntro();
    }
}
