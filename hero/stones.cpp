#include "hero/stones.h"

#include "hero/hero_assets.h"
#include "hero/hurt.h"
#include "platform/kit.h"
#include "stage/bob.h"
#include "stage/box.h"
#include "stage/gravity.h"
#include "stage/map_probe.h"
#include "stage/player_state.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

StoneRecord StonePool[StoneCount];

namespace {

// A stone is 64 px wide: the map sees it in three columns.
struct StoneColumns {
    int c[3];
};

StoneColumns ColumnsUnder(const StoneRecord& s)
{
    const int ix = (int)s.x;
    return {{(ix - 32) / CellSize, ix / CellSize, (ix + 31) / CellSize}};
}

bool AnyCellIs(const StoneRecord& s, int row, int32_t code)
{
    const StoneColumns cols = ColumnsUnder(s);
    for (int c : cols.c)
        if (ProbeCell(c, row) == code) return true;
    return false;
}

// Bricks do not stop a falling stone: it breaks them on its way.
bool StopsFallingStone(const StoneRecord& s, int row)
{
    const StoneColumns cols = ColumnsUnder(s);
    for (int c : cols.c)
        if (ProbeSolid(c, row) == 1 && ProbeCell(c, row) != CellBrickHeld) return true;
    return false;
}

// But a stone already lying on a brick stays on it.
bool HoldsLyingStone(const StoneRecord& s, int row)
{
    const StoneColumns cols = ColumnsUnder(s);
    for (int c : cols.c)
        if (ProbeSolid(c, row) == 1) return true;
    return false;
}

// The falling, landing, belts and toggle-block throw of a stone that has
// waited its frames and has not been thrown.
void DropStone(StoneRecord& s)
{
    if (s.state == StoneFalling) {
        s.y += CellSize;
        if (StopsFallingStone(s, ((int)s.y + 32) / CellSize)) {
            s.state = StoneLanded;
            QuakeFlag = 1;
        }
    }
    const int32_t lying = s.state;
    const int iy = (int)s.y;
    if (lying != StoneFalling)
        for (const Belt& belt : Belts)
            if (AnyCellIs(s, (iy + 36) / CellSize, belt.code)) s.x += belt.push;
    if (lying == StoneLanded) {
        s.landedClock += 1;
        if (s.landedClock > 4) s.state = StoneSettled;
    }
    if (s.state != StoneFalling && !HoldsLyingStone(s, (iy + 32) / CellSize)) s.state = StoneFalling;
    if (AnyCellIs(s, (iy + 16) / CellSize, CellToggleSolid)) {
        s.throwSpeed = 6.0;
        s.thrown = 1;
        KitPlaySound(BlockSound, KitPlayOnce);
    }
}

// A thrown stone flies right and up, then down off the map, ignoring cells.
void FlyThrownStone(StoneRecord& s)
{
    s.x += 2.0;
    s.y -= (int)s.throwSpeed;
    s.throwSpeed -= Gravity;
    if (s.y > (MapHeight - 2) * CellSize) {
        s.y = (MapHeight - 2) * CellSize;
        s.active = 0;
    }
}

// Its hit box hangs below its centre: x - 32 to x + 32, y to y + 64.
bool StoneTouchesHeroine(const StoneRecord& s, const PlayerState& p)
{
    return Overlap({s.x - 32, s.y, s.x + 32, s.y + 64}, HeroineBox(p));
}

// One stone's frame. A stone freed by an early step still runs the later
// ones in the same frame.
void UpdateStone(StoneRecord& s, PlayerState& p)
{
    s.age += 1;
    if (s.y > (MapHeight - 8) * CellSize) {
        s.y = (MapHeight - 8) * CellSize;
        s.active = 0;
    }
    if (s.x - ScrollX < -64) s.active = 0;
    if (s.age > StoneWaitFrames && s.thrown == 0) DropStone(s);
    if (s.age > StoneWaitFrames && s.thrown == 1) FlyThrownStone(s);
    if (s.age > 600 || p.stageClear == 1) s.active = 0;
    StepBob(s.bobbing, s.bobOffset, s.bobSpeed);
    if (p.missState == Playing && StoneStrikes(s) && StoneTouchesHeroine(s, p)) HurtHeroine(p);
}

} // namespace

void ClearStonePool()
{
    for (StoneRecord& s : StonePool) {
        s.active = 0;
        s.bobbing = 0;
        s.bobOffset = 0;
        s.bobSpeed = 0;
        s.thrown = 0;
        s.throwSpeed = 0;
    }
}

void SpawnStone(double x)
{
    for (StoneRecord& s : StonePool) {
        if (s.active != 0) continue;
        s.active = 1;
        s.x = x;
        s.age = 0;
        s.y = 32.0;
        s.state = StoneFalling;
        s.landedClock = 0;
        s.thrown = 0;
        s.throwSpeed = 0;
        return;
    }
}

// Called last in the play frame's updates. The stones hang still while she
// grows or takes a hit, like the rest of the world.
void UpdateStones(PlayerState& p)
{
    for (StoneRecord& s : StonePool)
        if (s.active == 1 && p.growing == 0 && p.hurt == 0) UpdateStone(s, p);
}

// An old stone blinks, five frames on and five off, from age 481 until it
// goes at 600.
void DrawStones()
{
    for (const StoneRecord& s : StonePool) {
        if (s.active != 1) continue;
        if (s.age > 480 && s.age % 10 < 5) continue;
        KitDrawImageCentred(ScreenX((int)s.x), ScreenY((int)s.y + s.bobOffset), 2.0, 0, StoneImage, 1, 0);
    }
}
