// The pause menu, over the paused game: Resume, Restart stage, Options, Quit
// to title and (where the program can end itself) Quit game. Start resumes
// at once from anywhere on it, as it always did; back resumes too.
#include "menus/menu_parts.h"

#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene_steps.h"

namespace {

enum PauseRow { Resume, RestartStage, Options, QuitToTitle, QuitGame };
constexpr const char* PauseRowNames[] = {"RESUME", "RESTART STAGE", "OPTIONS", "QUIT TO TITLE", "QUIT GAME"};

int PauseRowCount() { return KitCanQuit() ? 5 : 4; }

} // namespace

void UpdatePauseMenu()
{
    ChooseRow(PauseRowCount());
    const int row = Shown().row;
    if (Pressed(MenuStart) || Pressed(MenuBack) || (Pressed(MenuConfirm) && row == Resume)) AskForStartPress();
    else if (!Pressed(MenuConfirm)) return;
    else if (row == RestartStage) ChooseForGame(RestartStageChoice);
    else if (row == QuitToTitle) ChooseForGame(QuitToTitleChoice);
    else if (row == Options) OpenScreen(OptionsMenu);
    else if (row == QuitGame) OpenScreen(QuitQuestion);
}

// PAUSE lit again where the paused game drew it, the rows under it.
void DrawPauseMenu()
{
    KitDrawFormattedText(212, 184, 2, 2, KitColourValue(255, 255, 255), MessageFont, "PAUSE");
    for (int r = 0; r < PauseRowCount(); r++) DrawRow(160, 240 + 32 * r, r == Shown().row, PauseRowNames[r]);
}
