// The Kusudama, the goal of a stage: touched, it opens, the music stops and
// the jingle plays, and 479 updates later the stage is cleared.
#include "objects/object_assets.h"
#include "objects/object_steps.h"
#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/run_events.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

constexpr int32_t JingleAt = 120;
constexpr int32_t NextStageAt = 480;

// A box four cells wide and eight tall around the top of its cell.
bool InReach(const PlayerState& p, const ObjectRecord& o)
{
    return Overlap(BoxAround(o.x, o.y, 64, 128), HeroineBox(p));
}

} // namespace

// Its timer runs the sequence.
void UpdateKusudama(ObjectRecord& o, PlayerState& p)
{
    if (o.timer != 0) o.timer += 1;
    if (o.timer <= 2) o.image = KusudamaTiles[0];
    else if (o.timer <= 5) o.image = KusudamaTiles[1];
    else o.image = KusudamaTiles[2];
    if (o.timer == JingleAt) KitPlaySound(ClearJingle, KitPlayOnce);
    if (o.timer == NextStageAt) StageCleared(p);
    if (p.missState == Playing && o.timer == 0 && InReach(p, o)) {
        KitPlaySound(ClearSound, KitPlayOnce);
        KitStopSound(StageMusic);
        o.timer = 1;
        p.score += 500;
        p.stageClear = 1;
        if (DarkFlag == 1) DarkFlag = 0;
    }
}
