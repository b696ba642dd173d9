// The menus: the pause menu, the options, the controls, how to play and the
// title's question to quit. They run between the game's frames and are no
// part of them: while one is open no game frame runs, and the picture is the
// last game frame's, kept, with the menu over it. What a menu changes in the
// game (a pause, Resume, Restart stage, Quit to title) reaches it as the
// start press of a game frame or as a choice carried out before one, which a
// recording keeps. The sim, the tests and a replay watched in the window
// never open them.
//
// A program with a player runs, after BeginFrame:
//
//     const uint32_t held = KitReadPadState();
//     if (RunMenus(Player, PadHold, held)) continue;
//     CarryOutRunChoice(Player, TakeMenuChoice());
//     StepGame(ControlsForGame(PadHold, held));
//     AfterGameFrame(Player);
#pragma once

#include "stage/pad_hold.h"

#include <cstdint>

struct PlayerState;

// True when the menus take this frame: they drew it, and no game frame
// runs. Escape or the pad's Back opens the options on the title, and
// pauses the game in play.
bool RunMenus(const PlayerState& p, const PadHoldCounters& pad, uint32_t held);
// The controls the game frame runs on: the player's, less the keys still
// held from a menu, with the start press a menu asks for (a pause, Resume)
// given as a fresh press.
uint32_t ControlsForGame(const PadHoldCounters& pad, uint32_t held);
// The pause menu's choice that changes the game (RunChoice), taken once.
int TakeMenuChoice();
// The stage the practice list chose (world * 4 + stage), taken once, to be
// started before the next game frame (StartPractice); -1 for none.
int32_t TakePracticeChoice();
// After every game frame: the pause menu opens over a game the frame left
// paused, and the title gets its line of keys.
void AfterGameFrame(const PlayerState& p);
// On the very first start the title offers how to play (run opens it) until
// the first game begins.
void OfferHowToPlay();
// True while a menu is open.
bool MenuOpen();
// Every menu closed and nothing on its way to the game, as at a program's
// start: for a game started again in the same process (the tests).
void CloseMenus();
