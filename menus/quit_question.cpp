// "Quit?", asked before the game ends itself: No is chosen first, so a
// stray press never quits.
#include "menus/menu_parts.h"

#include "platform/kit.h"

namespace {
enum Answer { No, Yes };
}

void UpdateQuitQuestion()
{
    ChooseRow(2);
    if (Pressed(MenuBack) || ((Pressed(MenuConfirm) || Pressed(MenuStart)) && Shown().row == No)) CloseScreen();
    else if ((Pressed(MenuConfirm) || Pressed(MenuStart)) && Shown().row == Yes) KitQuit();
}

void DrawQuitQuestion()
{
    DrawHeading("Quit?", 140);
    DrawRow(224, 230, Shown().row == No, "NO");
    DrawRow(224, 264, Shown().row == Yes, "YES");
}
