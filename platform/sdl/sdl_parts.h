// How the pieces of the SDL kit meet.
#pragma once

#include <cstdint>
#include <string>

union SDL_Event;
struct SDL_Window;
struct WindowSettings;

// Settings: the player's keys and pad mappings, then the window to open,
// at start-up; the window as it is left, at shut-down.
void ReadPlayerControls();
WindowSettings StartingWindow();
void RememberWindow(const WindowSettings& window);

// Controls: open the first pad at start-up, follow pads plugged and pulled,
// and keep every press seen among the window's messages.
void OpenFirstPad();
void HandleInputEvent(const SDL_Event& e);
void ClosePad();

// Sound: the device is opened at start-up; without one the game is silent.
void OpenAudio();
void CloseAudio();
void PauseAudio(bool paused);

// Refusing a second copy: true while this process holds the game's lock.
bool TakeInstanceLock(const char* title);
// Where this user's lock for the title lives; empty when nowhere will do.
std::string InstanceLockPath(const char* title);
void ReleaseInstanceLock();

// For scripts/bench: a line for every presented frame, when asked for.
void OpenPresentLog();
void LogPresent(double paintedFrom, double shownAt, double lateSeconds);
void ClosePresentLog();
double WallClockSeconds();

// The picture: painted and shown in the window at every present.
int OpenPicture();
void ShowPicture(SDL_Window* window);
void ClosePicture();
