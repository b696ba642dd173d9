#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "stage/stage_steps.h"

// A quake runs six ticks: the drawing sees offsets 8, 16, 8, 0, -8 and 0.
void StageTick(const PlayerState& p)
{
    StageClock += 1;

    // The music restarts whenever it has stopped, except while a life is being
    // lost, after the goal, and in the closing room, whose tune plays once.
    if (!InClosingRoom(p) && KitSoundPlaying(StageMusic) == 0 && p.missState == Playing && p.stageClear == 0)
        KitPlaySound(StageMusic, KitPlayLoop);

    if (QuakeFlag == 1) {
        QuakeTimer += 1;
        if (QuakeTimer == 1) KitPlaySound(QuakeSound, KitPlayOnce);
        if (QuakeTimer == 1 || QuakeTimer == 2) QuakeOffset += 8;
        if (QuakeTimer >= 3 && QuakeTimer <= 5) QuakeOffset -= 8;
        if (QuakeTimer == 6) {
            QuakeTimer = 0;
            QuakeOffset = 0;
            QuakeFlag = 0;
        }
    }
}
