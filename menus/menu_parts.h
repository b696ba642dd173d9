// How the menus' pieces meet: the screens on their stack, the presses they
// read, and the drawing they share.
#pragma once

#include <cstdint>

enum MenuScreen { NoMenu, PauseMenu, OptionsMenu, ControlsMenu, HowToPlayPage, QuitQuestion, AssistMenu, PracticeList };

// The menus' own presses, counted as the game counts its controls: 1 in the
// frame a press begins.
enum MenuKey { MenuUp, MenuDown, MenuLeft, MenuRight, MenuConfirm, MenuBack, MenuStart, MenuKeyCount };

struct MenuPresses {
    int32_t hold[MenuKeyCount];
};
// This frame's presses, Escape or the pad's Back counting as back.
extern MenuPresses Presses;
// A press begun this frame, or (for up, down, left and right) held long
// enough to repeat.
bool Pressed(int key);

// The screens open, the one shown last; the row chosen on each.
struct MenuLevel {
    int screen;
    int row;
};
constexpr int MaxMenuDepth = 4;
extern MenuLevel MenuStack[MaxMenuDepth];
extern int MenuDepth;
// Where the menus were opened: the title or the pause.
extern bool FromTitle;

void OpenScreen(int screen);
// Back one screen; the last one closes the menus.
void CloseScreen();
void CloseAllScreens();
MenuLevel& Shown();
// Up and down move the chosen row among count rows, wrapping round.
void ChooseRow(int count);

// The pause menu's answers to the game: Resume, and a choice that changes it.
void AskForStartPress();
void ChooseForGame(int choice);
// The practice list's: a stage (world * 4 + stage) to practise.
void ChoosePractice(int32_t stage);

// Each screen: its presses read (which may open or close a screen), then
// whatever screen is shown drawn.
void UpdatePauseMenu();
void UpdateOptionsMenu();
void UpdateControlsMenu();
void UpdateHowToPlay();
void UpdateQuitQuestion();
void UpdateAssistMenu();
void UpdatePracticeList();
void DrawPauseMenu();
void DrawOptionsMenu();
void DrawControlsMenu();
void DrawHowToPlay();
void DrawQuitQuestion();
void DrawAssistMenu();
void DrawPracticeList();
// The options and controls keep what was changed when they are left.
void LeaveOptions();
void LeaveControls();

// Drawing, in the game's font with its outline, at the game's 512 by 448.
// The picture under a menu is dimmed first.
void DimPicture();
void DrawHeading(const char* text, int y);
void DrawRow(int x, int y, bool chosen, const char* text);
// The small print: keys, hints.
void DrawSmall(int x, int y, bool chosen, const char* text);
// The names of a control's keys and pad buttons, joined by " / ".
void ControlNamesText(int control, char* text, int size);
