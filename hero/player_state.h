// PIPSA and the run: one record, owned by the frame loop.
#pragma once

#include <cstdint>

struct PlayerState {
    int32_t active;
    double x;
    double y;
    double screenX;
    double startX;
    int32_t sprite;
    int32_t facing;
    int32_t form;
    int32_t lives;
    int32_t airState;
    double vy;
    double gravity;
    double maxFall;
    int32_t walking;
    int32_t walkClock;
    double vx;
    double maxSpeed;
    double accel;
    int32_t missState;
    int32_t missClock;
    int32_t growing;
    int32_t growClock;
    int32_t hurt;
    int32_t hurtClock;
    int32_t score;
    int32_t topScore;
    int32_t coins;
    int32_t invincible;
    int32_t invincibleClock;
    int32_t world;
    int32_t stage;
    int32_t stageClear;
    int32_t paused;
};

// Program start, after the best score has been read.
void InitPlayerForGame(PlayerState& p);
// The title's start press, 180 frames on.
void InitPlayerForRun(PlayerState& p);
// The stage-start scene, before the stage is loaded.
PlayerState& ResetPlayerForStage(PlayerState& p);
