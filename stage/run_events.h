// What the steps of a frame tell the scenes: the goal, a boss and the
// heroine's lost life say what happened, and the scenes (scenes/scene.cpp)
// decide what follows and change the run's record for it, at once, in the
// same frame. Declared here, in the lowest room of the game, because the
// rooms that tell them stand below the scenes.
#pragma once

struct PlayerState;

// The Kusudama's jingle has had its time: the stage is over.
void StageCleared(PlayerState& p);
// A boss's blast has had its time: its world is over.
void WorldCleared(PlayerState& p);
// Twenty-one frames before her lost life is over, while the jingle ends.
void LifeNearlyLost(PlayerState& p);
// She has leapt off the screen: the life is lost.
void LifeLost(PlayerState& p);

// What the scenes ask of the program that runs them, carried out at once by
// app/top_score.cpp, which owns the file: the better score kept at the end
// of a game and written to "SaveData.dat".
void WriteTopScore(PlayerState& p);
