// The lights of the second world's dark stages (2-3 and its boss room): the overlay fades out once they are
// switched on and back in when they go out again, 481 frames later.
#include "objects/object_steps.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

constexpr int32_t LitFrames = 480;
constexpr int32_t FadeStep = 10;

} // namespace

// Once the stage is cleared the lights stay on.
void RunLightCycle(const PlayerState& p)
{
    if (!IsDarkStage(p.world, p.stage)) return;
    if (DarkFlag != 0) {
        if (DarkOpacity < 255) DarkOpacity += FadeStep;
        return;
    }
    LightTimer += 1;
    if (DarkOpacity > 0) DarkOpacity -= FadeStep;
    if (LightTimer > LitFrames && p.stageClear == 0) {
        LightTimer = 0;
        DarkFlag = 1;
        for (ObjectRecord& o : ObjectPool)
            if (o.active == 1 && o.kind == LampOn) o.kind = LampOff;
    }
}
