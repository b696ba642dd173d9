// The world intro card before every stage: WORLD w-s and the lives left, on
// black under the status line.
#include "scenes/scene_steps.h"

#include "hero/hero_assets.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/player_state.h"

int32_t IntroClock;

// A card lasts 121 frames and is still drawn in its last; the closing room
// gets 61 frames of black instead.
void RunWorldIntro(const PlayerState& p)
{
    IntroClock++;
    if (InClosingRoom(p)) {
        if (IntroClock > 60) GoToPrepareStage();
        return;
    }
    if (IntroClock > 120) GoToPrepareStage();
    const uint32_t white = KitColourValue(255, 255, 255);
    KitDrawFormattedText(174, 134, 2, 2, white, HudFont, "WORLD %d-%d", p.world + 1, p.stage + 1);
    KitDrawImageCentred(228, 224, 2, 0, HeroSmallTiles[0], 1, 0);
    KitDrawFormattedText(250, 214, 2, 2, white, HudFont, "×%d", p.lives);
}
