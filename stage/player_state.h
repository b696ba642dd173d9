// PIPSA and the run: one record, owned by the frame loop. It lives with the
// stage, the lowest of the game's rooms, so that every room above reads it
// without looking up; the heroine's steps in hero/ write most of it.
#pragma once

#include "stage/box.h"

#include <cstdint>

// Where she is in the air, which decides what her landing does.
enum AirState : int32_t {
    OnGround = 0,     // standing or walking on a solid cell
    JumpHeld = 1,     // rising from a jump while the button is held
    JumpReleased = 2, // a jump cut short by letting go or by a ceiling
    Dropping = 3,     // off a ledge, thrown up or hopping: lands without a quake
    MissLeap = 10,    // the leap of a lost life, falling through the map
};

// Whether she is playing, losing a life, or the game is over.
enum MissState : int32_t {
    Playing = 0,       // in play
    LosingLife = 1,    // standing still, then leaping off the screen
    GameOverShown = 2, // the GAME OVER text, until a press leaves it
};

// Where every stage starts her until she touches its checkpoint.
constexpr double StageStartX = 146.0;

struct PlayerState {
    int32_t active;          // 1 once a stage has placed her, 0 before the first stage
    double x;                // centre, world pixels
    double y;                // centre, world pixels, growing downwards
    double screenX;          // x less the camera, taken before she moves, for her drawing
    double startX;           // where the stage (re)starts her: StageStartX or left of the checkpoint
    int32_t sprite;          // the picture she shows
    int32_t facing;          // 1 right, 0 left
    int32_t form;            // 1 small (32 px tall), 2 big (64 px tall)
    int32_t lives;           // lives left, 99 at most
    int32_t airState;        // an AirState
    double vy;               // upward speed in pixels a frame; she moves by its whole pixels
    double gravity;          // taken off vy every frame in the air
    double maxFall;          // the fastest she falls
    int32_t walking;         // 1 while she walks or slides to a stop
    int32_t walkClock;       // frames walked, for the walking pictures
    double vx;               // speed to the right in pixels a frame, used the frame after
    double maxSpeed;         // 2.2 walking, 3.2 running
    double accel;            // speed gained or lost a frame
    int32_t missState;       // a MissState
    int32_t missClock;       // frames into the lost life or into the game over
    int32_t growing;         // 1 while the grow animation runs and the world stands still
    int32_t growClock;       // frames into the grow animation
    int32_t hurt;            // 1 while a hit runs and the world stands still
    int32_t hurtClock;       // frames into the hit's shrink
    int32_t score;           // this run's score, 999999 at most
    int32_t topScore;        // the best score, as read from the best-score file or beaten since
    int32_t coins;           // coins towards the next life
    int32_t invincible;      // 1 while she blinks after shrinking and nothing hurts her
    int32_t invincibleClock; // frames blinked
    int32_t world;           // 0 to 2, and 3 for the closing room
    int32_t stage;           // 0 to 3 in a world, 3 its boss room
    int32_t stageClear;      // 1 from touching the Kusudama or beating the boss to the next stage
    int32_t paused;          // 1 while the game is paused
};

// Her box: 32 pixels wide, 32 tall small and 64 big.
inline Box HeroineBox(const PlayerState& p) { return BoxAround(p.x, p.y, 16, 16.0 * p.form); }

// The closing room, after the third boss: world 3, its one stage 0.
constexpr int32_t ClosingRoomWorld = 3;
inline bool InClosingRoom(const PlayerState& p) { return p.world == ClosingRoomWorld; }

// No checkpoint touched yet in this stage's tries.
inline bool NoCheckpointYet(const PlayerState& p) { return p.startX == StageStartX; }
