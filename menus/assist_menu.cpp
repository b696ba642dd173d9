// The assist: help for a player who finds the game too hard, given openly.
// A slower game, invincibility and infinite lives, each a row, with what
// they do said in plain words under them. A change reaches the game at its
// next frame, and a recording says so there.
#include "menus/menu_parts.h"
#include "menus/menus.h"

#include "app/player_settings.h"
#include "stage/run_kind.h"

#include <algorithm>
#include <string>

namespace {

struct AssistRow {
    const char* label;
    void (*change)(int step); // nullptr for Back
    std::string (*shown)();
};

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

const AssistRow AssistRows[] = {
    {"GAME SPEED",
     [](int step) {
         Settings.gameSpeed =
             std::clamp(Settings.gameSpeed + step * SpeedPercentStep, SlowestSpeedPercent, FullSpeedPercent);
     },
     [] { return std::to_string(Settings.gameSpeed) + " %"; }},
    {"INVINCIBLE", [](int) { Settings.invincible = !Settings.invincible; }, [] { return OnOff(Settings.invincible); }},
    {"INFINITE LIVES", [](int) { Settings.infiniteLives = !Settings.infiniteLives; },
     [] { return OnOff(Settings.infiniteLives); }},
    {"BACK", nullptr, nullptr},
};
constexpr int AssistRowCount = sizeof AssistRows / sizeof AssistRows[0];

void LeaveAssist()
{
    WriteSettings();
    CloseScreen();
}

} // namespace

void UpdateAssistMenu()
{
    ChooseRow(AssistRowCount);
    const AssistRow& row = AssistRows[Shown().row];
    const bool confirm = Pressed(MenuConfirm) || Pressed(MenuStart);
    if (Pressed(MenuBack) || (!row.change && confirm)) return LeaveAssist();
    if (!row.change) return;
    if (Pressed(MenuLeft)) row.change(-1);
    else if (Pressed(MenuRight) || confirm) row.change(1);
    else return;
    TakeAssistFromSettings();
}

void DrawAssistMenu()
{
    DrawHeading("ASSIST", 24);
    const int top = 76, step = 32;
    for (int r = 0; r < AssistRowCount; r++) {
        const bool chosen = r == Shown().row;
        DrawRow(48, top + step * r, chosen, AssistRows[r].label);
        if (AssistRows[r].shown) DrawRow(300, top + step * r, chosen, AssistRows[r].shown().c_str());
    }
    const char* const lines[] = {
        "FOR WHEN THE GAME IS TOO HARD. NO SHAME IN IT.",
        "GAME SPEED: THE WHOLE GAME RUNS SLOWER, ALL ELSE",
        "  STAYS THE SAME.",
        "INVINCIBLE: NOTHING HURTS HER. A PIT STILL SENDS",
        "  HER BACK TO THE START OR THE CHECKPOINT, BUT",
        "  COSTS NO LIFE.",
        "INFINITE LIVES: A LOST LIFE IS NEVER TAKEN OFF.",
        "WHILE ANY IS ON, ASSIST SHOWS ON THE STATUS LINE,",
        "RECORDINGS SAY SO, AND BOARDS RANK THE RUN APART.",
    };
    int y = 216;
    for (const char* line : lines) {
        DrawSmall(48, y, false, line);
        y += 18;
    }
    DrawSmall(48, 420, false, "LEFT / RIGHT: CHANGE    JUMP: OK    ESCAPE / B: BACK");
}
