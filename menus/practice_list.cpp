// The practice list, from the title's options: every stage a game has
// reached on this machine, the closing room too, four to a row as the
// worlds have them. The one chosen starts at once with a fresh run's five
// lives and first form, marked as a practice; its goal (or its boss's
// defeat) ends it back on this list.
#include "menus/menu_parts.h"
#include "menus/menus.h"

#include "app/reached_stage.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "stage/run_kind.h"

#include <string>

namespace {

constexpr int Across = 4;

std::string StageName(int32_t stage) { return std::to_string(stage / 4 + 1) + "-" + std::to_string(stage % 4 + 1); }

} // namespace

void UpdatePracticeList()
{
    int& row = Shown().row;
    const int last = ReachedStage < PracticeStageCount ? ReachedStage : PracticeStageCount - 1;
    if (Pressed(MenuBack)) return CloseScreen();
    if (Pressed(MenuLeft) && row > 0) row--;
    if (Pressed(MenuRight) && row < last) row++;
    if (Pressed(MenuUp) && row >= Across) row -= Across;
    if (Pressed(MenuDown)) row = row + Across <= last ? row + Across : last;
    if (row > last) row = last;
    if (Pressed(MenuConfirm) || Pressed(MenuStart)) ChoosePractice(row);
}

void DrawPracticeList()
{
    DrawHeading("PRACTICE", 24);
    DrawSmall(48, 76, false, "ONE STAGE ON ITS OWN: FIVE LIVES, THE FIRST FORM.");
    DrawSmall(48, 94, false, "ITS GOAL BRINGS YOU BACK HERE. IT COUNTS FOR NO");
    DrawSmall(48, 112, false, "WHOLE-GAME BEST AND KEEPS NO SCORE.");
    const uint32_t unreached = KitColourValue(96, 96, 96);
    for (int32_t stage = 0; stage < PracticeStageCount; stage++) {
        const int x = 64 + (stage % Across) * 100, y = 150 + (stage / Across) * 48;
        if (stage > ReachedStage) {
            KitDrawFormattedText(x, y, 2, 2, unreached, HudFont, "%s", "-?-");
            continue;
        }
        DrawRow(x, y, stage == Shown().row, StageName(stage).c_str());
    }
    DrawSmall(48, 350, false, "A STAGE SHOWS HERE ONCE A GAME HAS REACHED IT.");
    DrawSmall(48, 420, false, "ARROWS: CHOOSE    JUMP: PLAY    ESCAPE / B: BACK");
}
