// How the pieces of the SDL kit meet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture_area.h"
#include "platform/sdl/sdl_settings.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

// Settings: the player's keys and pad mappings, then the window to open,
// at start-up; the window as it is left, at shut-down.
void ReadPlayerControls();
WindowSettings StartingWindow();
PictureScaling StartingScaling(const WindowSettings& window);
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
void ReleaseInstanceLock();

// For scripts/bench: a line for every presented frame, when asked for.
void OpenPresentLog();
void LogPresent(double paintedFrom, double shownAt, double lateSeconds);
void ClosePresentLog();
double WallClockSeconds();

// The picture on the processor: painted and shown in the window's own pixels
// at every present.
int OpenPicture();
void ShowPicture(SDL_Window* window);
// How the picture is grown, from the next frame on.
void ScalePicture(PictureScaling scaling);
// The display lost what the window showed: the next frame sends all of it.
void ShowWholePictureNext();
void ClosePicture();

// The picture grown by the X server: on X11, the picture is handed over at
// 512 by 448 in memory the server shares, and the server grows it into the
// window. False where it cannot; the processor grows it then.
bool ServerGrowsPicture(SDL_Window* window);
// Row y of the picture this frame is painted into, and of the last one the
// server was given; rows lie end to end. The memory of the two stays the same
// (the first's address names it) until the server picture is closed.
uint32_t* ServerPictureRow(int y);
const uint32_t* ServerShownRow(int y);
const void* ServerPictureMemory();
void ServerClearAround(const PictureArea& area, int width, int height);
void ServerShowRows(const PictureArea& area, int first, int count);
void ServerFinishFrame();
void CloseServerPicture();

// The picture through a graphics renderer that presents on the display's
// vertical blank, when the machine has one that is not the processor's own
// (or when the player asks for it); nullptr leaves the picture to the
// processor. It may make SDL open the window anew.
SDL_Renderer* OpenDisplayRenderer(SDL_Window* window, PictureRenderer asked);

// Full screen: the desktop's own, or where nothing on the display keeps
// windows (no window manager), the window itself made as big as the screen,
// without a border; a real change of the screen's mode only when the
// desktop's is refused.
void SetFullScreen(SDL_Window* window, bool on, int windowedWidth, int windowedHeight);
bool IsFullScreen(SDL_Window* window);
