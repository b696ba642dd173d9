// The kit: everything the game asks of the machine it runs on.
//
// The game never includes SDL or any system header for these jobs; it calls
// these free functions over integer handles. Two backends provide them and
// the build picks one at link time: platform/sdl (a real window, sound and
// controls) and platform/headless (records every call, for the sim, tests,
// replays and benchmarks).
//
// Handles are positive integers. A failed load returns -1, and every
// operation given a handle it does not know (-1, 0, anything never returned)
// does nothing and, where it answers, answers 0.
#pragma once

#include <cstdint>

// ---- Start-up and the frame (the frame loop only) -------------------------

void KitSetWindowTitle(const char* title);
void KitSetWindowedMode(int on);
void KitSetScreenMode(int width, int height, int bitsPerPixel, int refreshHz);
void KitRefuseSecondInstance(int on);
// 0 when the kit is up, -1 when it cannot start (no display, a second copy).
int KitStart();
void KitShutdown();
// The picture every frame draws, in pixels.
constexpr int ScreenWidth = 512;
constexpr int ScreenHeight = 448;
// 0 on success. All drawing goes to a ScreenWidth by ScreenHeight picture
// that present shows.
int KitDrawToBackBuffer();
// Shows what the previous frame drew and waits for the next frame's turn.
int KitPresentFrame();
// Nonzero once the window has been closed. While the window is not active
// it waits, with the sound paused, until it is.
int KitPumpMessages();
// Fills the picture with black; 0 on success.
int KitClearBackBuffer();

// ---- Controls --------------------------------------------------------------

// The twelve control bits of pad 1 combined with the keyboard.
uint32_t KitReadPadState();

// ---- Assets ----------------------------------------------------------------

// The folder the game's file names ("image/chip.png") are looked up in;
// "" or never set: the current folder.
void KitSetDataFolder(const char* folder);

int KitLoadImage(const char* path);
// Cuts a sheet into tiles, numbered left to right, then top to bottom, and
// writes one handle per tile into handles[0 .. total-1] (all -1 on failure).
// Returns 0, or -1 when the sheet cannot be loaded.
int KitLoadTileSheet(const char* path, int total, int across, int down, int tileWidth, int tileHeight, int* handles);
int KitLoadSound(const char* path, int voices);
// face as the game names it (UTF-8), size in pixels of glyph height,
// thickness times 100 is the weight, type 0 is plain unsmoothed glyphs.
int KitMakeFont(const char* face, int size, int thickness, int type);

// ---- Sound -----------------------------------------------------------------

enum KitPlayType { KitPlayOnce = 1, KitPlayLoop = 3 };

// Always from the start; takes the sound's next voice in turn and restarts it.
void KitPlaySound(int sound, int playType);
// Silences every voice of the sound.
void KitStopSound(int sound);
// 1 while any voice of the sound is sounding, else 0.
int KitSoundPlaying(int sound);

// ---- Drawing ---------------------------------------------------------------

// The image's centre lands on (x, y), scaled by scale; angle is in radians.
void KitDrawImageCentred(double x, double y, double scale, double angle, int image, int transparent, int mirror);
uint32_t KitColourValue(int red, int green, int blue);
// printf-style into a 1024-character buffer, drawn with its top-left corner
// at (x, y) and its glyphs scaled by scaleX and scaleY.
void KitDrawFormattedText(int x, int y, double scaleX, double scaleY, uint32_t colour, int font, const char* format,
                          ...) __attribute__((format(printf, 7, 8)));
// The drawing between these two is blended with opacity, clamped to 0..255.
void KitSetAlphaBlend(int opacity);
void KitBlendOff();

// ---- The player's settings -----------------------------------------------------

// None of these is part of a run: the headless kit records none of them, so
// a replay, a screenshot and a video stay as the game was made.

// The sound is music (the music volume sets its level, not the sound volume).
void KitMarkMusic(int sound);
// From now on the music and the other sounds at these levels, 0 (silent) to
// 10 (as made), heard at once.
void KitSetVolumes(int music, int sound);
// How the picture grows in the window, a PictureScaling
// (platform/picture_area.h), from the next frame on.
void KitSetScaling(int scaling);
// The window fills the screen (1) or not (0); KitFullScreen says which.
void KitSetFullScreen(int on);
int KitFullScreen();

// ---- The menus --------------------------------------------------------------------

// The menus run between the game's frames and are no part of a run.
// 1 when Escape or the pad's Back was pressed since the last call.
int KitBackPressed();
// The picture the frame has drawn so far is kept (the last game frame's, by
// the programs); KitDrawKeptPicture starts a frame from it (the paused game
// under a menu) instead of black.
void KitKeepPicture();
void KitDrawKeptPicture();
// 1 where the program can end itself (not in a web page); KitQuit ends it
// after this frame, as a closed window does.
int KitCanQuit();
void KitQuit();

// The seven controls a player binds keys and pad buttons to.
enum KitControl {
    ControlUp,
    ControlDown,
    ControlLeft,
    ControlRight,
    ControlJump,
    ControlRun,
    ControlStart,
    ControlCount
};
// The readable names of the keys ("Left Shift") and of the pad buttons
// ("D-pad Left") bound to the control, each list joined by ", ".
void KitControlNames(int control, char* keys, int keysSize, char* buttons, int buttonsSize);
// The next key or pad button pressed is bound to the control, in place of
// the control's keys (or buttons); Escape or the pad's Back cancels. A key
// bound to another control moves: that control takes the keys this one had.
void KitListenForBinding(int control);
enum KitBindState { KitBindIdle, KitBindWaiting, KitBindDone, KitBindCancelled };
// KitBindWaiting while listening; then, once, KitBindDone with the control
// the key or button moved from in movedFrom (-1 for none) and its name, or
// KitBindCancelled; KitBindIdle otherwise.
int KitBindingResult(int* movedFrom, char* name, int nameSize);
// Every control its usual keys and buttons again.
void KitResetControls();
// Keeps the bindings for the next start (controls.ini, pad.ini): 0, or -1
// when they cannot be kept (said on stderr).
int KitSaveControls();

// ---- Randomness and debugging -----------------------------------------------

// Uniform from 0 to n inclusive (MT19937, seeded once at start-up).
int KitRandom(int n);
void KitSeedRandom(uint32_t seed);
// The seed last given to KitSeedRandom.
uint32_t KitRandomSeed();
// A line drawn over the next presented picture, and written to stderr.
void KitDebugPrint(const char* text);
