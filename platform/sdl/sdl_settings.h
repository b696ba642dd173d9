// The player's settings, read when the SDL kit starts: the keys of the seven
// controls (controls.ini), game controller mappings (gamecontrollerdb.txt)
// and the window as it was left (window.ini), all in one folder.
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string>
#include <vector>

union SDL_Event;

// Called before KitStart. "" (the start) reads and writes no settings.
void UseSettingsFolder(const char* folder);
// Called before KitStart: the window opens filling the screen, whatever
// window.ini says.
void StartFullScreen(bool on);
// Called before KitStart: the picture is grown so (a PictureScaling),
// whatever window.ini says (AsRemembered: fill as it says, else automatic).
constexpr int AsRemembered = -1;
void StartScaling(int scaling);

// How the picture reaches the display: through a graphics renderer where the
// machine has a graphics processor (Auto), always through one (Gpu), or
// painted by the processor into the window's own pixels (Cpu).
enum PictureRenderer { RendererAuto, RendererGpu, RendererCpu };
// Called before KitStart.
void UseRenderer(PictureRenderer renderer);
PictureRenderer ChosenRenderer();
// Called before KitStart: what the game keeps when the display goes away
// under it (the X server ends), done before it leaves with status 1.
void WhenTheDisplayIsLost(void (*leave)());
// Called before KitStart: the folder of the best-score file ("" for the
// working folder), where the lock that refuses a second copy is taken.
void KeepLockIn(const char* folder);

// ---- controls.ini ------------------------------------------------------------

enum BoundControl { BindUp, BindDown, BindLeft, BindRight, BindJump, BindRun, BindStart, BoundControlCount };
constexpr int MaxKeysPerControl = 8;

// The keys of each control; a count of 0 leaves the control its default keys.
struct ControlKeys {
    int count[BoundControlCount];
    SDL_Scancode keys[BoundControlCount][MaxKeysPerControl];
};

extern const ControlKeys DefaultControlKeys;

// Reads the text of a controls.ini: "control = key, key" lines, the keys by
// SDL's scancode names, '#' or ';' comments. Every line that cannot be read
// is left out and reported in report as "name:LINE: why".
ControlKeys ReadControlsText(const std::string& text, const std::string& name, std::string& report);

// The keys each control answers to: the file's, and the usual ones of a
// control the file does not name, less the keys the file gives another.
ControlKeys EffectiveKeys(const ControlKeys& read);
// Called by KitStart and the controls screen: keys is what the keyboard
// answers to from now on.
void BindKeys(const ControlKeys& keys);
// The names of a control's keys for controls.ini ("up" .. "start").
extern const char* const ControlFileNames[BoundControlCount];
// controls.ini written anew for keys (every control with its keys), from the
// file it replaces (old, "" for none): its comments and every line of a
// control whose keys did not change are kept as the player wrote them.
std::string WriteControlsText(const std::string& old, const ControlKeys& keys);

// ---- pad.ini: the pad buttons of the seven controls ----------------------------

constexpr int MaxButtonsPerControl = 4;
struct ControlButtons {
    int count[BoundControlCount];
    SDL_GameControllerButton buttons[BoundControlCount][MaxButtonsPerControl];
};
extern const ControlButtons DefaultControlButtons;
// "jump = A, X" lines, the buttons by their readable names (PadButtonName);
// as controls.ini, a control not named keeps its usual buttons, less those
// the file gives another. Lines that cannot be read are reported.
ControlButtons ReadPadButtonsText(const std::string& text, const std::string& name, std::string& report);
std::string PadButtonsText(const ControlButtons& buttons);
// "A", "Back", "D-pad Left" ...; "" for none.
const char* PadButtonName(SDL_GameControllerButton button);
// Called by KitStart and the controls screen: the buttons of a game
// controller that set each control's bit from now on.
void BindButtons(const ControlButtons& buttons);

// ---- The controls screen's binding -----------------------------------------------

// Called by KitStart: the bindings the screen starts from, and where they
// are kept ("" for nowhere).
void StartBindings(const ControlKeys& keys, const ControlButtons& buttons, const std::string& folder);
// Called for every event before the controls see it: true when the event
// went to a binding being made (and the controls must not see it).
bool TakeBindingPress(const SDL_Event& e);

// ---- gamecontrollerdb.txt ------------------------------------------------------

// Far above the two thousand or so mappings of the largest files in use.
constexpr size_t MaxPadMappingsBytes = 8u << 20;

// One mapping line and the pad it is for: its GUID, lower case, with the
// parts SDL looks past when matching (PadKey).
struct PadMapping {
    std::string key;
    std::string line;
};

std::string PadKey(std::string guid);
// The mapping lines of a file for this platform ("Linux"): those naming no
// platform, or this one. Comments and lines that are no mapping are left out.
std::vector<PadMapping> ReadPadMappingsText(const std::string& text, const std::string& platform);
// Called by KitStart: the file's mappings ("" for none), kept to hand out
// pad by pad. A
// file that cannot be read, or one above MaxPadMappingsBytes, is said once
// and left out.
void UsePadMappingsFile(const std::string& path);
// Called before a pad is opened: SDL gets the file's mappings for it.
void MapPadFromFile(int deviceIndex);

// ---- window.ini ---------------------------------------------------------------

struct WindowSettings {
    bool fullscreen = false;
    int width = 512;
    int height = 448;
    bool fill = false; // the picture grown to fill, not by whole multiples only
};

// A missing or broken file gives the defaults.
WindowSettings ReadWindowSettings(const std::string& path);
WindowSettings ReadWindowSettingsText(const std::string& text);
// The settings with a size no bigger than the display's usable area (and
// no smaller than the smallest window the file takes).
WindowSettings FitToDisplay(WindowSettings settings, int usableWidth, int usableHeight);
// Replaces the file whole, creating its folder; false when it cannot.
bool WriteWindowSettings(const std::string& path, const WindowSettings& settings);
