// Starting the headless game afresh from program start, for the tests that
// drive it frame by frame through the real frame loop.
#pragma once

#include "app/frame_loop.h"
#include "app/top_score.h"
#include "platform/headless/headless.h"
#include "scenes/scene.h"

// A best-score file that is not there and cannot be written: its folder is
// missing from the test's own working folder.
constexpr const char* NoScoreFile = "no-such-folder/SaveData.dat";

// Starts the game again, with its best-score file at scoreFile, and runs
// the Load frame; the next frame is EnterTitle.
inline void BootGame(const char* scoreFile)
{
    StopGame();
    HeadlessPadBits = 0;
    TopScoreFile = scoreFile;
    StartGame();
    RunFrame();
}

// Boots the game and plays, with no control held, into world w, stage s
// from startX, through its intro card; the first play frame has run.
inline void PlayIntoStage(const char* scoreFile, int world, int stage, double startX)
{
    BootGame(scoreFile);
    RunFrame();
    Player.world = world;
    Player.stage = stage;
    Player.startX = startX;
    GoToWorldIntro();
    while (SceneId != Play) RunFrame();
    RunFrame();
}
