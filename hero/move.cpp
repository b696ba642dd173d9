// PIPSA's movement and her collisions with the map, one fixed order of
// steps per frame. Positions move by the speed of the previous frame, and
// vertical steps by whole pixels: the feel of the game lives in that order.
#include "hero/hero_assets.h"
#include "hero/heroine_steps.h"
#include "hero/stones.h"
#include "platform/kit.h"
#include "stage/map_probe.h"
#include "stage/player_state.h"
#include "stage/popping_blocks.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"

namespace {

constexpr double JumpSpeed = 11.0;
constexpr double JumpCutSpeed = 1.0;
constexpr double EndingHopSpeed = 8.0;
constexpr double SpringSpeed = 14.0;

// Her box in whole pixels: centre, half-height, quarter-height, and the
// columns under her left and right edges.
struct HeroBox {
    int ix, iy, h, q, left, right;
};

HeroBox BoxOf(const PlayerState& p)
{
    const int ix = (int)p.x;
    return {ix, (int)p.y, 16 * p.form, 8 * p.form, (ix - 16) / CellSize, (ix + 15) / CellSize};
}

bool EitherFootSolid(const HeroBox& b, int row)
{
    return ProbeSolid(b.left, row) == 1 || ProbeSolid(b.right, row) == 1;
}

// Walking and skidding; the ending takes the controls away.
void SteerHeroine(PlayerState& p, const PadHoldCounters& pad)
{
    p.maxSpeed = pad[PadRun] > 0 ? 3.2 : 2.2;
    if (!InClosingRoom(p)) {
        if (pad[PadRight] > 0) {
            p.facing = 1;
            p.walking = 1;
            p.x += p.vx;
            p.vx += p.accel;
        } else if (pad[PadLeft] > 0) {
            p.facing = 0;
            p.walking = 1;
            p.x += p.vx;
            p.vx -= p.accel;
        } else {
            if (p.vx >= 0) {
                p.x += p.vx;
                p.vx -= p.accel;
                if (p.vx <= 0) {
                    p.vx = 0;
                    p.walking = 0;
                }
            }
            if (p.vx <= 0) {
                p.x += p.vx;
                p.vx += p.accel;
                if (p.vx >= 0) {
                    p.vx = 0;
                    p.walking = 0;
                }
            }
        }
    }
    if (p.vx > p.maxSpeed) p.vx = p.maxSpeed;
    if (p.vx < -p.maxSpeed) p.vx = -p.maxSpeed;
}

// The standing or walking picture while she is on the ground.
void PickGroundTile(PlayerState& p)
{
    if (p.airState != OnGround) return;
    if (p.walking == 0) {
        p.sprite = p.form == 1 ? HeroSmallTiles[0] : HeroBigTiles[0];
        return;
    }
    p.walkClock += 1;
    if (p.form == 1) p.sprite = HeroSmallTiles[(p.walkClock % 16) / 8];
    else p.sprite = HeroBigTiles[6 + (p.walkClock % 42) / 7];
}

// A toggle block popping up under or into her throws her high, one cell up
// first; each block in pool order tests her where the blocks before it left
// her.
void RideSpringBlocks(PlayerState& p)
{
    for (int32_t i = 0; i < PoppingBlocks.count; i++) {
        if (p.missState != Playing) continue;
        if (Overlap(HeroineBox(p), PoppingBlocks.boxes[i])) {
            p.y -= CellSize;
            p.airState = Dropping;
            p.vy = SpringSpeed;
            KitPlaySound(HeroJumpSound, KitPlayOnce);
        }
    }
}

// Both sides are tested every frame, whatever way she is going.
void StopAtWalls(PlayerState& p)
{
    HeroBox b = BoxOf(p);
    const int rows[4] = {(b.iy - b.h) / CellSize, (b.iy - b.q) / CellSize, (b.iy + b.h - 1) / CellSize,
                         (b.iy + b.q - 1) / CellSize};
    for (int row : rows) {
        if (ProbeSolid(b.right, row) == 1) {
            p.x = ((b.ix - 16) / CellSize) * CellSize + 16;
            p.walking = 0;
            p.vx = 0;
            break;
        }
    }
    b = BoxOf(p);
    for (int row : rows) {
        if (ProbeSolid(b.left, row) == 1) {
            p.x = b.left * CellSize + 48;
            p.walking = 0;
            p.vx = 0;
            break;
        }
    }
}

// A fresh press of jump on the ground; in the ending she hops by herself.
void StartJump(PlayerState& p, const PadHoldCounters& pad)
{
    if (p.airState == OnGround && pad[PadJump] == 1 && !InClosingRoom(p)) {
        p.vy = JumpSpeed;
        p.airState = JumpHeld;
        KitPlaySound(HeroJumpSound, KitPlayOnce);
    }
    if (InClosingRoom(p) && StageClock % 60 == 1) {
        p.airState = Dropping;
        p.vy = EndingHopSpeed;
    }
    if (p.airState == JumpHeld && p.vy > 0 && pad[PadJump] == 0) {
        p.airState = JumpReleased;
        p.vy = JumpCutSpeed;
    }
}

// In the air she rises or falls by the whole pixels of her speed; on the
// ground she starts to fall once neither foot has a solid cell under it.
void MoveVertically(PlayerState& p)
{
    if (p.airState != OnGround) {
        if (p.form == 1) p.sprite = p.vy >= 0 ? HeroSmallTiles[0] : HeroSmallTiles[1];
        else p.sprite = p.vy >= 0 ? HeroBigTiles[2] : HeroBigTiles[3];
        p.y -= (int)p.vy;
        p.vy -= p.gravity;
        if (p.vy < -p.maxFall) p.vy = -p.maxFall;
        return;
    }
    const HeroBox b = BoxOf(p);
    if (!EitherFootSolid(b, (b.iy + b.h) / CellSize)) p.airState = Dropping;
}

// Belts carry her while she stands on them, without touching her speed.
void RideBelts(PlayerState& p)
{
    if (p.airState != OnGround || p.stageClear != 0) return;
    for (const Belt& belt : Belts) {
        const HeroBox b = BoxOf(p);
        const int row = (b.iy + b.h) / CellSize;
        if (ProbeCell(b.left, row) == belt.code || ProbeCell(b.right, row) == belt.code) p.x += belt.push;
    }
}

// Feet into a solid cell while falling: she stands on its top. Only the end
// of a jump starts a quake and shakes a stone loose.
void Land(PlayerState& p)
{
    if (p.airState == OnGround || p.vy >= 0) return;
    const HeroBox b = BoxOf(p);
    if (!EitherFootSolid(b, (b.iy + b.h - 1) / CellSize)) return;
    if (p.airState != Dropping && p.stageClear == 0) {
        QuakeFlag = 1;
        SpawnStone(p.x);
    }
    p.y = p.form == 1 ? (b.iy / CellSize) * CellSize + 16 : (b.iy / CellSize) * CellSize;
    p.vy = 0;
    p.airState = OnGround;
}

// Head into a solid cell while rising: the rise ends there.
void BumpCeiling(PlayerState& p)
{
    if (p.vy <= 0) return;
    const HeroBox b = BoxOf(p);
    if (!EitherFootSolid(b, (b.iy - b.h - 1) / CellSize)) return;
    p.vy = 0;
    if (p.airState != Dropping) p.airState = JumpReleased;
    p.y = p.form == 1 ? (b.iy / CellSize) * CellSize + 16 : (b.iy / CellSize + 1) * CellSize;
}

// The camera never goes back, so neither can she; the map's last column
// is a wall.
void KeepOnScreen(PlayerState& p)
{
    if (p.x < ScrollX + 16) p.x = ScrollX + 16;
    if (p.x > MapWidth * CellSize - 48) {
        p.x = MapWidth * CellSize - 48;
        p.vx = 0;
    }
    if (p.y < 64) p.y = 64;
}

// Below the screen: a hit on a small heroine, whatever she was, so the
// next frame turns it into a lost life.
void FallIntoPit(PlayerState& p)
{
    const int floor = (MapHeight - 7) * CellSize;
    if (p.y > floor && p.missState == Playing && p.stageClear == 0) {
        p.y = floor;
        p.vy = 0;
        p.hurt = 1;
        p.form = 1;
        p.hurtClock = 0;
        p.airState = Dropping;
        KitPlaySound(MissSound, KitPlayOnce);
    }
}

} // namespace

// The frame's whole movement, in this order.
void MoveHeroine(PlayerState& p, const PadHoldCounters& pad)
{
    SteerHeroine(p, pad);
    PickGroundTile(p);
    RideSpringBlocks(p);
    StopAtWalls(p);
    StartJump(p, pad);
    MoveVertically(p);
    RideBelts(p);
    Land(p);
    BumpCeiling(p);
    KeepOnScreen(p);
    FallIntoPit(p);
}
