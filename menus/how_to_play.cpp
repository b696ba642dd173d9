// How to play: the controls with the keys and buttons bound to them, and the
// one rule a player must know before the first jump: every landing shakes a
// stone loose, and it falls where she landed.
#include "menus/menu_parts.h"

#include "app/player_settings.h"
#include "hero/hero_assets.h"
#include "platform/kit.h"

#include <cstdio>

void UpdateHowToPlay()
{
    if (Pressed(MenuConfirm) || Pressed(MenuBack) || Pressed(MenuStart)) {
        // Seen once: the first start offers it no more.
        WriteSettings();
        CloseScreen();
    }
}

void DrawHowToPlay()
{
    DrawHeading("HOW TO PLAY", 16);
    struct Line {
        const char* what;
        int control;
    } const lines[] = {
        {"MOVE", ControlLeft}, {"", ControlRight}, {"JUMP", ControlJump}, {"RUN", ControlRun}, {"PAUSE", ControlStart},
    };
    int y = 64;
    for (const Line& l : lines) {
        char names[330];
        ControlNamesText(l.control, names, sizeof names);
        DrawRow(24, y, false, l.what);
        DrawSmall(136, y + 6, false, names);
        y += 28;
    }
    DrawRow(24, y, false, "MENUS");
    DrawSmall(136, y + 6, false, "Escape  /  Back");
    // The rule, beside her and the stone that will fall on her.
    KitDrawImageCentred(64, 330, 2.0, 0.0, HeroSmallTiles[0], 1, 0);
    KitDrawImageCentred(64, 262, 2.0, 0.0, StoneImage, 1, 0);
    DrawRow(112, 244, true, "EVERY LANDING SHAKES");
    DrawRow(112, 272, true, "A STONE LOOSE: IT FALLS");
    DrawRow(112, 300, true, "WHERE SHE LANDED.");
    DrawRow(112, 334, false, "STEP AWAY, OR IT HURTS");
    DrawRow(112, 362, false, "HER. STONES ARE HER");
    DrawRow(112, 390, false, "ONLY WEAPON.");
    DrawSmall(136, 426, false, "JUMP OR BACK TO GO ON");
}
