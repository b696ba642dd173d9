// The scenes of a game in the order a player meets them, each in the file
// its number names. The frame loop (app/frame_loop.cpp) runs each step in
// its place in the frame.
#pragma once

#include "stage/pad_hold.h"

#include <cstdint>

struct PlayerState;

// 1_title.cpp: the title screen.
extern int32_t TitlePhase;
extern int32_t TitleClock;

extern int32_t TitleImage;
extern int32_t TitleMusic;
extern int32_t StartSound;
extern int32_t TitleFont;

// The EnterTitle frame: the title music from the top, the prompt lit.
void RunEnterTitle();
// Every Title frame, before DrawTitle.
void UpdateTitle(const PadHoldCounters& pad, PlayerState& p);
// Every Title frame; the status line is drawn over it.
void DrawTitle(const PlayerState& p);

// 2_world_intro.cpp: the intro card before every stage.
extern int32_t IntroClock;

// Every WorldIntro frame, before the status line.
void RunWorldIntro(const PlayerState& p);

// 3_prepare_stage.cpp: the stage start.
// The PrepareStage frame, once the intro card has had its time.
void RunPrepareStage(PlayerState& p);

// 4_pause.cpp: the pause, in play.
extern int32_t PauseSound;

// First step of every Play frame.
void TogglePause(PlayerState& p, const PadHoldCounters& pad);
// PAUSE, over the status line of a paused Play frame, after GAME OVER.
void DrawPause(const PlayerState& p);

// The three that follow run in every unpaused play frame after the
// heroine's update and before her stones, in this order: GAME OVER, the
// closing room's way out, the counters.

// The pause menu's choices that change the game: carried out between two
// frames, kept in a recording as its `menu` lines and carried out again by
// every replay of it.
enum RunChoice { NoRunChoice, RestartStageChoice, QuitToTitleChoice };
// Restart stage: the stage again from its start or checkpoint, for the life
// a miss would cost (the last one ends the game in GAME OVER). Quit to
// title: the game ends as GAME OVER ends it, the best score kept.
void CarryOutRunChoice(PlayerState& p, int choice);

// 5_coins_into_lives.cpp: the run's counters, in play.
// Score cap, coins into lives, lives cap.
void ClampRunCounters(PlayerState& p);

// 6_game_over.cpp: GAME OVER after the last life.
// The jingle, the best score, and the press back to the title.
void RunGameOver(PlayerState& p, const PadHoldCounters& pad);
// GAME OVER, over the status line of a Play frame.
void DrawGameOver(const PlayerState& p);
// The end of a game, by GAME OVER or out of the closing room: no score or
// coins, a fresh run's lives and form, and back to the title.
void EndGame(PlayerState& p);

// 7_closing_room_exit.cpp: the end of the game.
// Start, once the closing room's texts have had their time: the best score
// kept and back to the title for a run from the first stage.
void LeaveClosingRoom(PlayerState& p, const PadHoldCounters& pad);
// CONGRATULATIONS! and YOUR QUEST IS OVER., after PAUSE in a Play frame of
// the closing room that did not leave it.
void DrawClosingRoomTexts(const PlayerState& p);

// practice.cpp: one stage on its own, from the title's practice list.
// The game's stage (world * 4 + stage) as the practice began, found again
// when it ends.
extern int32_t StageBeforePractice;
// The practice of a stage (world * 4 + stage, 0 to 12) from its intro card:
// five lives, the first form, no score or coins.
void StartPractice(PlayerState& p, int32_t practiceStage);
// The end of a practice, from EndGame: the run a whole game again, at the
// stage the game had reached. Nothing for a whole game.
void LeavePractice(PlayerState& p);
