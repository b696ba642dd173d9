// The goal ball: touched, it opens, the music stops and the jingle plays,
// and 479 updates later the next stage follows through the intro card.
#include "app/asset_handles.h"
#include "app/scene.h"
#include "hero/player_state.h"
#include "hud/hud.h"
#include "objects/object_steps.h"
#include "platform/kit.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

constexpr int32_t JingleAt = 120;
constexpr int32_t NextStageAt = 480;

// A box four cells wide and eight tall around the top of the ball's cell.
bool InReach(const PlayerState& p, const ObjectRecord& o)
{
    const double h = 16.0 * p.form;
    return o.x - 64 < p.x + 16 && o.x + 64 > p.x - 16 && o.y - 128 < p.y + h && o.y + 128 > p.y - h;
}

} // namespace

// Called by UpdateObjects for the goal ball; its timer runs the sequence.
void UpdateKusudama(ObjectRecord& o, PlayerState& p)
{
    if (o.timer != 0) o.timer += 1;
    if (o.timer <= 2) o.image = KusudamaTiles[0];
    else if (o.timer <= 5) o.image = KusudamaTiles[1];
    else o.image = KusudamaTiles[2];
    if (o.timer == JingleAt) KitPlaySound(ClearJingle, KitPlayOnce);
    if (o.timer == NextStageAt) {
        p.startX = 146.0;
        IntroClock = 0;
        p.stage += 1;
        SceneId = WorldIntro;
    }
    if (p.missState == 0 && o.timer == 0 && InReach(p, o)) {
        KitPlaySound(ClearSound, KitPlayOnce);
        KitStopSound(StageMusic);
        o.timer = 1;
        p.score += 500;
        p.stageClear = 1;
        if (DarkFlag == 1) DarkFlag = 0;
    }
}
