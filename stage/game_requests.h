// What the steps of a frame ask of the game that runs them. Each request is
// carried out at once: the scene changes by scenes/scene.cpp, which owns the
// scene, the best score by app/top_score.cpp, which owns its file. They are
// declared here, in the lowest room of the game, because the heroine, the
// objects and the bosses ask for them and no room includes one above it.
#pragma once

struct PlayerState;

// The intro card of the stage the record names: after the title, a lost
// life, the goal and a boss's defeat.
void GoToWorldIntro();
// The stage start, when the intro card has had its time.
void GoToPrepareStage();
// Back to the title music and screen: after a game over, and out of the
// closing room.
void ReturnToTitle();
// End of a game: keeps the better score and writes it to "SaveData.dat".
void WriteTopScore(PlayerState& p);
