// The status line, drawn over everything else.
#include "hud/hud.h"

#include "hero/hero_assets.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"

int32_t HudClock;

// Its count of drawn frames turns the coin icon, so the coin keeps spinning
// while paused and runs on across games.
void DrawHud(const PlayerState& p)
{
    HudClock++;
    const uint32_t white = KitColourValue(255, 255, 255);
    const uint32_t rose = KitColourValue(231, 0, 90);
    // The closing room belongs to the last world: it reads 3-4.
    const int shownWorld = InClosingRoom(p) ? 3 : p.world + 1;
    const int shownStage = InClosingRoom(p) ? 4 : p.stage + 1;

    KitDrawFormattedText(30, 10, 2, 2, rose, HudFont, "PIPSA");
    KitDrawFormattedText(30, 35, 2, 2, white, HudFont, "%06d", p.score);
    KitDrawImageCentred(173, 31, 2, 0, HeroSmallTiles[0], 1, 0);
    KitDrawFormattedText(190, 20, 2, 2, white, HudFont, "×%02d", p.lives);
    KitDrawImageCentred(283, 31, 2, 0, ChipTiles[HudClock % 32 < 16 ? ChipCoin : ChipCoin + 1], 1, 0);
    KitDrawFormattedText(300, 20, 2, 2, white, HudFont, "×%02d", p.coins);
    KitDrawFormattedText(382, 10, 2, 2, rose, HudFont, "WORLD");
    KitDrawFormattedText(407, 35, 2, 2, white, HudFont, "%d-%d", shownWorld, shownStage);
}
