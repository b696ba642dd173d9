// How the pieces of the SDL kit meet.
#pragma once

union SDL_Event;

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
void ReleaseInstanceLock();
