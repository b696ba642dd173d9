// The controls: the keyboard by physical key position, and the first pad.
#include "platform/kit.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_settings.h"

#include <SDL.h>

namespace {

SDL_GameController* Controller;
SDL_Joystick* Joystick; // a pad SDL does not know as a controller
SDL_JoystickID PadId = -1;
// Presses seen since the controls were last read: a tap shorter than a
// frame still counts as held for the frame that reads it.
uint32_t PressedSince;
// Escape or the pad's Back, for the menus.
bool BackSince;

// Scan codes name positions, not letters: Z, X and W stay where they are on
// AZERTY and QWERTZ keyboards. The seven controls take the player's keys
// (BindKeys); the keys of buttons 3 to 7, which no step of the game reads,
// stay as they are.
struct KeyBit {
    SDL_Scancode key;
    uint32_t bit;
};
constexpr uint32_t ControlBits[BoundControlCount] = {0x8, 0x1, 0x2, 0x4, 0x10, 0x20, 0x800};
constexpr KeyBit ButtonKeys[] = {
    {SDL_SCANCODE_C, 0x40},  {SDL_SCANCODE_A, 0x80},  {SDL_SCANCODE_S, 0x100},
    {SDL_SCANCODE_D, 0x200}, {SDL_SCANCODE_Q, 0x400},
};
KeyBit KeyMap[BoundControlCount * MaxKeysPerControl + 5];
int KeyCount;

// Buttons 1 to 10 of a controller, in the game's numbering: each sets its
// numbered bit unless the player gives it a control (BindButtons).
constexpr SDL_GameControllerButton ControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// The bits each button of a controller sets.
uint32_t ButtonBits[SDL_CONTROLLER_BUTTON_MAX];

// 35 % of the stick's travel from the centre.
constexpr int DeadZone = 32767 * 35 / 100;

uint32_t StickBits(int horizontal, int vertical)
{
    uint32_t bits = 0;
    if (horizontal < -DeadZone) bits |= 0x2;
    if (horizontal > DeadZone) bits |= 0x4;
    if (vertical < -DeadZone) bits |= 0x8;
    if (vertical > DeadZone) bits |= 0x1;
    return bits;
}

// Button n (from 1) sets bit n + 3; only the low twelve bits are read.
uint32_t ButtonBit(int n) { return n + 3 < 32 ? 1u << (n + 3) : 0; }

void OpenPad(int deviceIndex)
{
    MapPadFromFile(deviceIndex);
    if (SDL_IsGameController(deviceIndex)) {
        Controller = SDL_GameControllerOpen(deviceIndex);
        if (Controller) PadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
    } else {
        Joystick = SDL_JoystickOpen(deviceIndex);
        if (Joystick) PadId = SDL_JoystickInstanceID(Joystick);
    }
}

// Alt with Enter belongs to the window (full screen on and off), not to a
// control that Enter is bound to.
bool IsFullScreenChord(SDL_Scancode key, Uint16 mod) { return key == SDL_SCANCODE_RETURN && (mod & KMOD_ALT); }

uint32_t KeyBitOf(SDL_Scancode key, Uint16 mod)
{
    uint32_t bits = 0;
    for (int i = 0; i < KeyCount; i++)
        if (KeyMap[i].key == key && !IsFullScreenChord(key, mod)) bits |= KeyMap[i].bit;
    return bits;
}

uint32_t ControllerButtonBit(Uint8 button) { return button < SDL_CONTROLLER_BUTTON_MAX ? ButtonBits[button] : 0; }

} // namespace

void BindKeys(const ControlKeys& keys)
{
    KeyCount = 0;
    for (int c = 0; c < BoundControlCount; c++)
        for (int k = 0; k < keys.count[c] && k < MaxKeysPerControl; k++)
            KeyMap[KeyCount++] = {keys.keys[c][k], ControlBits[c]};
    for (const KeyBit& k : ButtonKeys) KeyMap[KeyCount++] = k;
}

// The cross key steers, A jumps, B runs and Start starts; the other buttons
// keep their numbered bits unless a control takes them.
void BindButtons(const ControlButtons& buttons)
{
    for (uint32_t& bits : ButtonBits) bits = 0;
    for (int i = 0; i < 10; i++) ButtonBits[ControllerButtons[i]] = ButtonBit(i + 1);
    for (int c = 0; c < BoundControlCount; c++)
        for (int b = 0; b < DefaultControlButtons.count[c]; b++) ButtonBits[DefaultControlButtons.buttons[c][b]] = 0;
    for (int c = 0; c < BoundControlCount; c++)
        for (int b = 0; b < buttons.count[c] && b < MaxButtonsPerControl; b++)
            ButtonBits[buttons.buttons[c][b]] = ControlBits[c];
}

void OpenFirstPad()
{
    for (int i = 0; i < SDL_NumJoysticks() && !Controller && !Joystick; i++) OpenPad(i);
}

void ClosePad()
{
    if (Controller) SDL_GameControllerClose(Controller);
    if (Joystick) SDL_JoystickClose(Joystick);
    Controller = nullptr;
    Joystick = nullptr;
    PadId = -1;
}

// Called by the message pump for every event. A pad plugged in while the game
// runs is taken up when none is in use; the pad in use pulled out clears its
// bits and the next one found takes over.
void HandleInputEvent(const SDL_Event& e)
{
    if (TakeBindingPress(e)) return;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) PressedSince |= KeyBitOf(e.key.keysym.scancode, e.key.keysym.mod);
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) BackSince = true;
    if (e.type == SDL_CONTROLLERBUTTONDOWN && Controller && e.cbutton.which == PadId)
        PressedSince |= ControllerButtonBit(e.cbutton.button);
    if (e.type == SDL_CONTROLLERBUTTONDOWN && Controller && e.cbutton.which == PadId &&
        e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        BackSince = true;
    if (e.type == SDL_JOYBUTTONDOWN && Joystick && e.jbutton.which == PadId && e.jbutton.button < 24)
        PressedSince |= ButtonBit(e.jbutton.button + 1);
    if (e.type == SDL_JOYDEVICEADDED && !Controller && !Joystick) OpenPad(e.jdevice.which);
    if (e.type == SDL_JOYDEVICEREMOVED && e.jdevice.which == PadId) {
        ClosePad();
        OpenFirstPad();
    }
}

uint32_t KitReadPadState()
{
    uint32_t bits = PressedSince;
    PressedSince = 0;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const Uint16 mod = SDL_GetModState();
    for (int i = 0; i < KeyCount; i++)
        if (keys[KeyMap[i].key] && !IsFullScreenChord(KeyMap[i].key, mod)) bits |= KeyMap[i].bit;
    if (Controller) {
        bits |= StickBits(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX),
                          SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY));
        // The cross key steers too (every player tries it first), unless the
        // player gave its buttons to other controls.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
            if (ButtonBits[b] && SDL_GameControllerGetButton(Controller, (SDL_GameControllerButton)b))
                bits |= ButtonBits[b];
    }
    if (Joystick) {
        if (SDL_JoystickNumAxes(Joystick) >= 2)
            bits |= StickBits(SDL_JoystickGetAxis(Joystick, 0), SDL_JoystickGetAxis(Joystick, 1));
        const int buttons = SDL_JoystickNumButtons(Joystick);
        for (int i = 0; i < buttons && i < 24; i++)
            if (SDL_JoystickGetButton(Joystick, i)) bits |= ButtonBit(i + 1);
    }
    return bits;
}

int KitBackPressed()
{
    const bool back = BackSince;
    BackSince = false;
    return back ? 1 : 0;
}
