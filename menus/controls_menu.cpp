// The controls: the seven controls with their keys and pad buttons by name;
// confirm on one and press the key or button it is to answer to (Escape or
// the pad's Back cancels). A key another control had moves to this one, and
// the screen says so. Reset to defaults gives every control its usual keys
// and buttons. What was bound is kept when the screen is left.
#include "menus/menu_parts.h"

#include "platform/kit.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* ControlLabels[ControlCount] = {"UP", "DOWN", "LEFT", "RIGHT", "JUMP", "RUN", "START"};
constexpr int ResetRow = ControlCount;
constexpr int BackRow = ControlCount + 1;
constexpr int ControlsRowCount = ControlCount + 2;

bool Waiting;
std::string Said; // what the last binding did, shown under the list

} // namespace

void LeaveControls()
{
    if (KitSaveControls() != 0) Said = "THE CONTROLS CANNOT BE KEPT (SEE THE LOG)";
    else Said.clear();
    CloseScreen();
}

void UpdateControlsMenu()
{
    if (Waiting) {
        int movedFrom = -1;
        char name[64];
        const int result = KitBindingResult(&movedFrom, name, sizeof name);
        if (result == KitBindWaiting) return;
        Waiting = false;
        if (result == KitBindCancelled) Said = "CANCELLED";
        if (result == KitBindDone)
            Said = movedFrom < 0 ? std::string(name) + " BOUND"
                                 : std::string(name) + " MOVED FROM " + ControlLabels[movedFrom] + " TO " +
                                       ControlLabels[Shown().row];
        // The press that bound is no press on the screen.
        for (int32_t& h : Presses.hold)
            if (h > 0) h = 2;
        return;
    }
    ChooseRow(ControlsRowCount);
    const int row = Shown().row;
    const bool confirm = Pressed(MenuConfirm) || Pressed(MenuStart);
    if (Pressed(MenuBack) || (confirm && row == BackRow)) LeaveControls();
    else if (confirm && row == ResetRow) {
        KitResetControls();
        Said = "EVERY CONTROL HAS ITS USUAL KEYS AND BUTTONS";
    } else if (confirm) {
        KitListenForBinding(row);
        Waiting = true;
        Said.clear();
    }
}

void DrawControlsMenu()
{
    DrawHeading("CONTROLS", 16);
    const int top = 64, step = 34;
    for (int c = 0; c < ControlCount; c++) {
        const bool chosen = c == Shown().row;
        char names[330];
        ControlNamesText(c, names, sizeof names);
        DrawRow(24, top + step * c, chosen, ControlLabels[c]);
        DrawSmall(136, top + step * c + 6, chosen,
                  Waiting && chosen ? "PRESS A KEY OR A BUTTON ... (ESCAPE CANCELS)" : names);
    }
    DrawRow(24, top + step * ResetRow, Shown().row == ResetRow, "RESET TO DEFAULTS");
    DrawRow(24, top + step * BackRow, Shown().row == BackRow, "BACK");
    if (!Said.empty()) DrawSmall(24, top + step * ControlsRowCount + 2, false, Said.c_str());
}
