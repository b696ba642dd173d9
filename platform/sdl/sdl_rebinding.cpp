// The controls screen's side in the window: the names of what each control
// is bound to, a binding made by pressing the key or button, and the
// bindings kept in controls.ini and pad.ini for the next start.
#include "platform/kit.h"
#include "platform/replace_file.h"
#include "platform/sdl/sdl_settings.h"

#include "platform/file_calls.h"
#include "platform/file_text.h"
#include "platform/path_text.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

ControlKeys Keys;
ControlButtons Buttons;
std::string Folder;
int Listening = -1; // the control the next press binds, -1 for none
int Result = KitBindIdle;
int MovedFrom = -1;
std::string MovedName;

void Copy(const std::string& text, char* out, int size)
{
    if (size > 0) std::snprintf(out, (size_t)size, "%s", text.c_str());
}

// Puts what is pressed in place of the control's own of its kind. Where
// another control had it, that control takes what this one had, so that no
// control is ever left with nothing.
template <typename Table, typename Item>
int Bind(Table& table, int maxPerControl, int control, Item item)
{
    int from = -1;
    for (int c = 0; c < BoundControlCount && from < 0; c++)
        for (int k = 0; k < table.count[c]; k++)
            if (c != control && table.items(c)[k] == item) from = c;
    if (from >= 0) {
        int kept = 0;
        for (int k = 0; k < table.count[from]; k++)
            if (table.items(from)[k] != item) table.items(from)[kept++] = table.items(from)[k];
        for (int k = 0; k < table.count[control] && kept < maxPerControl; k++)
            table.items(from)[kept++] = table.items(control)[k];
        table.count[from] = kept;
    }
    table.items(control)[0] = item;
    table.count[control] = 1;
    return from;
}

// The two tables seen alike by Bind.
struct KeyTable {
    ControlKeys& keys;
    int (&count)[BoundControlCount] = keys.count;
    SDL_Scancode* items(int c) { return keys.keys[c]; }
};
struct ButtonTable {
    ControlButtons& buttons;
    int (&count)[BoundControlCount] = buttons.count;
    SDL_GameControllerButton* items(int c) { return buttons.buttons[c]; }
};

void Finish(int result, int from, const std::string& name)
{
    Result = result;
    MovedFrom = from;
    MovedName = name;
    Listening = -1;
}

// Keys that belong to the window, never to a control.
bool WindowKey(SDL_Scancode key) { return key == SDL_SCANCODE_F11; }

} // namespace

void StartBindings(const ControlKeys& keys, const ControlButtons& buttons, const std::string& folder)
{
    Keys = keys;
    Buttons = buttons;
    Folder = folder;
    Listening = -1;
    Result = KitBindIdle;
    BindKeys(Keys);
    BindButtons(Buttons);
}

bool TakeBindingPress(const SDL_Event& e)
{
    if (Listening < 0) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode key = e.key.keysym.scancode;
        if (key == SDL_SCANCODE_ESCAPE) Finish(KitBindCancelled, -1, "");
        else if (WindowKey(key)) return false;
        else {
            KeyTable table{Keys};
            const int from = Bind(table, MaxKeysPerControl, Listening, key);
            BindKeys(Keys);
            Finish(KitBindDone, from, SDL_GetScancodeName(key));
        }
        return true;
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const auto button = (SDL_GameControllerButton)e.cbutton.button;
        if (button == SDL_CONTROLLER_BUTTON_BACK) Finish(KitBindCancelled, -1, "");
        else {
            ButtonTable table{Buttons};
            const int from = Bind(table, MaxButtonsPerControl, Listening, button);
            BindButtons(Buttons);
            Finish(KitBindDone, from, PadButtonName(button));
        }
        return true;
    }
    // Letting go of the key that chose the control, or anything else, waits on.
    return e.type == SDL_KEYUP || e.type == SDL_CONTROLLERBUTTONUP;
}

void KitControlNames(int control, char* keys, int keysSize, char* buttons, int buttonsSize)
{
    std::string k, b;
    if (control >= 0 && control < BoundControlCount) {
        for (int i = 0; i < Keys.count[control]; i++)
            k += std::string(i ? ", " : "") + SDL_GetScancodeName(Keys.keys[control][i]);
        for (int i = 0; i < Buttons.count[control]; i++)
            b += std::string(i ? ", " : "") + PadButtonName(Buttons.buttons[control][i]);
    }
    Copy(k, keys, keysSize);
    Copy(b, buttons, buttonsSize);
}

void KitListenForBinding(int control)
{
    if (control < 0 || control >= BoundControlCount) return;
    Listening = control;
    Result = KitBindWaiting;
}

int KitBindingResult(int* movedFrom, char* name, int nameSize)
{
    const int result = Result;
    *movedFrom = result == KitBindDone ? MovedFrom : -1;
    Copy(result == KitBindDone ? MovedName : "", name, nameSize);
    if (result == KitBindDone || result == KitBindCancelled) Result = KitBindIdle;
    return result;
}

void KitResetControls()
{
    Keys = DefaultControlKeys;
    Buttons = DefaultControlButtons;
    BindKeys(Keys);
    BindButtons(Buttons);
}

// controls.ini keeps what the player wrote where it still holds; pad.ini is
// the game's own.
int KitSaveControls()
{
    if (Folder.empty()) return 0;
    MakeFolders(Folder.c_str());
    std::error_code err;
    const std::string controls = Folder + "/controls.ini";
    std::string old, error;
    if (std::filesystem::exists(PathOf(controls), err) && !ReadFileText(controls, 1u << 20, old, error)) {
        std::fprintf(stderr, "KOBLE PIPSA: %s: %s; the keys are not kept\n", controls.c_str(), error.c_str());
        return -1;
    }
    int failure = ReplaceFile(controls, WriteControlsText(old, Keys));
    const std::string pad = Folder + "/pad.ini";
    if (!failure) failure = ReplaceFile(pad, PadButtonsText(Buttons));
    if (failure)
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the controls in %s: %s\n", Folder.c_str(),
                     std::strerror(failure));
    return failure ? -1 : 0;
}
