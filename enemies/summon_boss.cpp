// The boss of world 2: it stands facing left and every 360 frames calls a
// pair of minions, a different kind each time as chance has it.
#include "enemies/boss_steps.h"

#include "platform/kit.h"
#include "stage/player_state.h"
#include "stage/stage_assets.h"

namespace {

constexpr int32_t Damage = 2;

struct Summon {
    int32_t at;
    int32_t kind;
    int32_t timer; // the runners and walkers come out already 60 frames old
};
const Summon Summons[] = {
    {360, Flyer, 0}, {540, Hopper, 0}, {720, Freezer, 0}, {900, Runner, 60}, {1080, Walker, 60},
};

// 180 frames standing, then one summon at 360, 540, 720, 900 or 1080 drawn
// afresh each time, 180 frames of waiting, and the clock falls back to 0.
void RunPatternClock(EnemyRecord& e)
{
    if (e.timer % 180 == 0 && e.timer > 180) {
        e.timer = 0;
        FaceRoomCentre(e);
    }
    if (e.timer == 180) e.timer = (KitRandom(4) + 2) * 180;
    for (const Summon& s : Summons)
        if (e.timer == s.at) SummonPair(e, s.kind, s.timer);
}

} // namespace

// The turn towards the room's centre lasts until its next update faces it
// left again.
void UpdateSummonBoss(EnemyRecord& e, PlayerState& p)
{
    StartBossFrame(e);
    TouchBoss(e, p);
    e.image = ChipTiles[ChipSummonBoss + (e.timer % 32) / 16];
    e.dir = 0;
    CheckBossFooting(e);
    FallBoss(e, ChipSummonBoss, ChipSummonBoss + 1);
    HitBossWithStones(e, p, Damage);
    RunPatternClock(e);
    CoolDownBoss(e, ChipSummonBossHurt);
    EndBossFrame(e);
}
