// The title screen: the picture, the blinking prompt, the best score, and
// the start press that leads, 180 frames later, to the first intro card.
#include "scenes/scene_steps.h"

#include "hero/player_resets.h"
#include "platform/kit.h"
#include "scenes/scene.h"

int32_t TitlePhase;
int32_t TitleClock;

void RunEnterTitle()
{
    TitlePhase = 0;
    TitleClock = 0;
    KitPlaySound(TitleMusic, KitPlayOnce);
    SceneId = Title;
}

// The press frame already counts 1, so the prompt goes dark at once; the
// intro begins in the frame the clock reaches 181, which still shows the
// title.
void UpdateTitle(const PadHoldCounters& pad, PlayerState& p)
{
    if (TitlePhase == 0) {
        if (pad[PadStart] != 1 && pad[PadJump] != 1) return;
        TitlePhase = 1;
        KitPlaySound(StartSound, KitPlayOnce);
        KitStopSound(TitleMusic);
    }
    TitleClock++;
    if (TitleClock > 180) {
        InitPlayerForRun(p);
        GoToWorldIntro();
    }
}

// The status line goes over it. After the press the prompt blinks: dark for
// 30 frames, lit for 30.
void DrawTitle(const PlayerState& p)
{
    const uint32_t white = KitColourValue(255, 255, 255);
    KitDrawImageCentred(256, 224, 2, 0, TitleImage, 1, 0);
    if (TitlePhase == 0 || (TitlePhase == 1 && TitleClock % 60 >= 30))
        KitDrawFormattedText(122, 310, 2, 2, white, TitleFont, "PUSH START BUTTON");
    KitDrawFormattedText(170, 352, 2, 2, white, TitleFont, "TOP- %06d", p.topScore);
}
