// The options: a table of rows, each a setting that left and right (or
// confirm) change, or a screen that confirm opens. A new option is one more
// row. What was changed is kept in settings.ini when the screen is left.
#include "menus/menu_parts.h"

#include "app/player_settings.h"
#include "app/reached_stage.h"
#include "objects/object_assets.h"
#include "platform/kit.h"
#include "stage/run_kind.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct OptionRow {
    const char* label;
    // A step of -1 or +1; nullptr for a row that opens something instead.
    void (*change)(int step);
    // The value as shown; nullptr for none.
    std::string (*shown)();
    // Confirm on a row without change: opens its screen, or goes back.
    void (*open)();
    bool onTitleOnly;
    bool quits = false; // shown only where the program can end itself
};

void StepVolume(int& volume, int step) { volume = std::clamp(volume + step, 0, MaxVolume); }

std::string VolumeBar(int volume)
{
    return std::string((size_t)volume, '|') + std::string((size_t)(MaxVolume - volume), '.') + " " +
           std::to_string(volume);
}

// Each step of a choice among count goes round.
void StepChoice(int& choice, int count, int step) { choice = (choice + count + step) % count; }

constexpr const char* ScaleShown[] = {"AUTOMATIC", "WHOLE PIXELS", "FILL"};
constexpr const char* ShakeShown[] = {"FULL", "REDUCED", "OFF"};
// LiveSplit Server's own port on this machine.
constexpr const char* LocalSplitTimer = "127.0.0.1:16834";

const OptionRow OptionRows[] = {
    {"MUSIC",
     [](int step) {
         StepVolume(Settings.musicVolume, step);
         ApplySettings();
     },
     [] { return VolumeBar(Settings.musicVolume); }, nullptr, false},
    // Each step is heard at once, in a sound every player knows.
    {"SOUNDS",
     [](int step) {
         StepVolume(Settings.soundVolume, step);
         ApplySettings();
         KitPlaySound(CoinSound, KitPlayOnce);
     },
     [] { return VolumeBar(Settings.soundVolume); }, nullptr, false},
    {"FULL SCREEN", [](int) { KitSetFullScreen(!KitFullScreen()); },
     [] { return std::string(KitFullScreen() ? "ON" : "OFF"); }, nullptr, false},
    {"SCALE",
     [](int step) {
         StepChoice(Settings.scale, ScaleChoiceCount, step);
         Settings.scaleNamed = true;
         ApplySettings();
     },
     [] { return std::string(ScaleShown[Settings.scale]); }, nullptr, false},
    {"SHAKE",
     [](int step) {
         StepChoice(Settings.shake, ShakeChoiceCount, step);
         ApplySettings();
     },
     [] { return std::string(ShakeShown[Settings.shake]); }, nullptr, false},
    // The game time on the status line and each stage's split at its goal.
    {"TIMER", [](int) { Settings.showTimer = !Settings.showTimer; },
     [] { return std::string(Settings.showTimer ? "ON" : "OFF"); }, nullptr, false},
    // The stage's personal best, run again beside her, see-through.
    {"GHOST", [](int) { Settings.showGhost = !Settings.showGhost; },
     [] { return std::string(Settings.showGhost ? "ON" : "OFF"); }, nullptr, false},
    {"CONTROLS", nullptr, nullptr, [] { OpenScreen(ControlsMenu); }, false},
    {"HOW TO PLAY", nullptr, nullptr, [] { OpenScreen(HowToPlayPage); }, false},
    // Help for a player who finds the game too hard, with what it does.
    {"ASSIST", nullptr,
     [] {
         const bool on = Settings.gameSpeed != FullSpeedPercent || Settings.invincible || Settings.infiniteLives;
         return std::string(on ? "ON" : "OFF");
     },
     [] { OpenScreen(AssistMenu); }, false},
    // One stage on its own, from the furthest a game has reached.
    {"PRACTICE", nullptr, nullptr,
     [] {
         OpenScreen(PracticeList);
         Shown().row = ReachedStage;
     },
     true},
    // LiveSplit Server on this machine, or none; a timer elsewhere is named
    // in settings.ini.
    {"LIVESPLIT", [](int) { Settings.livesplit = Settings.livesplit.empty() ? LocalSplitTimer : ""; },
     [] { return Settings.livesplit.empty() ? std::string("OFF") : Settings.livesplit; }, nullptr, false},
    {"QUIT GAME", nullptr, nullptr, [] { OpenScreen(QuitQuestion); }, true, true},
    {"BACK", nullptr, nullptr, LeaveOptions, false},
};
constexpr int OptionRowCount = sizeof OptionRows / sizeof OptionRows[0];

// The rows this menu shows: Practice and Quit game on the title only, and
// Quit game only where the program can end itself (the pause menu has its
// own).
int VisibleRows(const OptionRow** rows)
{
    int count = 0;
    for (const OptionRow& r : OptionRows)
        if (!r.onTitleOnly || (FromTitle && (!r.quits || KitCanQuit()))) rows[count++] = &r;
    return count;
}

} // namespace

void LeaveOptions()
{
    WriteSettings();
    CloseScreen();
}

void UpdateOptionsMenu()
{
    const OptionRow* rows[OptionRowCount];
    const int count = VisibleRows(rows);
    ChooseRow(count);
    const OptionRow& row = *rows[Shown().row];
    if (Pressed(MenuBack)) LeaveOptions();
    else if (row.change && Pressed(MenuLeft)) row.change(-1);
    else if (row.change && (Pressed(MenuRight) || Pressed(MenuConfirm) || Pressed(MenuStart))) row.change(1);
    else if (row.open && (Pressed(MenuConfirm) || Pressed(MenuStart))) row.open();
}

void DrawOptionsMenu()
{
    const OptionRow* rows[OptionRowCount];
    const int count = VisibleRows(rows);
    DrawHeading("OPTIONS", 28);
    // The rows close up when there are many, clear of the line of keys.
    const int top = 72, step = std::min(26, 312 / std::max(1, count - 1));
    for (int r = 0; r < count; r++) {
        const bool chosen = r == Shown().row;
        DrawRow(48, top + step * r, chosen, rows[r]->label);
        if (rows[r]->shown) DrawRow(240, top + step * r, chosen, rows[r]->shown().c_str());
    }
    DrawSmall(48, 420, false, "LEFT / RIGHT: CHANGE    JUMP: OK    ESCAPE / B: BACK");
}
