/*
 * Checks the game's global state after a frame and returns a text naming the first thing found
 * wrong, or an empty one. CheckInvariants looks at the scene, then the player, the pools and the
 * map, and stops at the first failure. Only when all of these hold does it test whether her centre
 * is in solid ground, because that test uses her position and the map's cells as they stand. The
 * one thing kept between frames is the caller's SoakWatch, so a run should pass the same one each
 * time.
 */
#include "tools/sim/invariants.h"

#include "app/frame_loop.h"
#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "objects/object_pool.h"
#include "scenes/scene.h"
#include "stage/stage_map.h"

#include <cmath>
#include <string>

namespace {

bool Finite(double v) { return std::isfinite(v); }

bool KnownScene(int scene)
{
    for (int s : {Load, EnterTitle, Title, WorldIntro, PrepareStage, Play})
        if (scene == s) return true;
    return false;
}

// A record in use whose kind is not listed here is reported, so a new kind has to be added to this
// list as well.
bool KnownObjectKind(int kind)
{
    for (int k : {Brick,     CoinBox,    PowerBox,        UsedBox,    DropCoin,    Coin,         PowerUp,
                  ExtraLife, Checkpoint, CheckpointSpent, ToggleOpen, ToggleSolid, CrumbleBlock, LightSwitch,
                  LampOff,   LampOn,     WarpEntrance,    WarpExit,   Drifter,     Debris,       Kusudama})
        if (kind == k) return true;
    return false;
}

bool KnownEnemyKind(int kind)
{
    for (int k : {Walker, Runner, Hopper, Jumper, LeafThrower, Leaf, BoomerangThrower, Boomerang, Freezer, Bomb,
                  BombBurst, Flyer, Circler, JumpBoss, FloatBoss, SummonBoss})
        if (kind == k) return true;
    return false;
}

std::string CheckPlayer()
{
    const PlayerState& p = Player;
    // Comparisons with NaN are false, so a range test alone could let one through; finiteness is
    // tested by itself.
    for (double v : {p.x, p.y, p.vx, p.vy, p.screenX, p.startX, p.gravity, p.maxFall, p.maxSpeed, p.accel})
        if (!Finite(v)) return "heroine: a position or speed is not finite";
    if (p.lives < 0 || p.lives > 99) return "lives " + std::to_string(p.lives) + " outside 0..99";
    if (p.coins < 0 || p.coins > 99) return "coins " + std::to_string(p.coins) + " outside 0..99";
    if (p.score < 0 || p.score > 999999) return "score " + std::to_string(p.score) + " outside 0..999999";
    // World and stage count from 0 here and in the message: WORLD 1-4 is reported as 0-3. The
    // closing room has stage 0 only.
    if (p.world < 0 || p.world > ClosingRoomWorld || p.stage < 0 || p.stage > 3 || (InClosingRoom(p) && p.stage != 0))
        return "no such stage " + std::to_string(p.world) + "-" + std::to_string(p.stage);
    if (p.form != 1 && p.form != 2) return "form " + std::to_string(p.form);
    return "";
}

std::string CheckPools()
{
    for (int i = 0; i < ObjectPoolSize; i++) {
        const ObjectRecord& o = ObjectPool[i];
        if (o.active != 0 && o.active != 1)
            return "object " + std::to_string(i) + ": active " + std::to_string(o.active);
        // A free record may hold anything in its other fields, so only its active value is
        // checked.
        if (o.active == 0) continue;
        if (!KnownObjectKind(o.kind)) return "object " + std::to_string(i) + ": kind " + std::to_string(o.kind);
        if (!Finite(o.vy) || !Finite(o.gravity) || !Finite(o.bobSpeed))
            return "object " + std::to_string(i) + ": a speed is not finite";
    }
    for (int i = 0; i < EnemyPoolSize; i++) {
        const EnemyRecord& e = EnemyPool[i];
        // Enemies have two values for a record in use, 1 and 2, where objects and stones have just
        // 1.
        if (e.active < 0 || e.active > 2) return "enemy " + std::to_string(i) + ": active " + std::to_string(e.active);
        if (e.active == 0) continue;
        if (!KnownEnemyKind(e.kind)) return "enemy " + std::to_string(i) + ": kind " + std::to_string(e.kind);
        for (double v : {e.x, e.y, e.screenX, e.vy, e.gravity})
            if (!Finite(v)) return "enemy " + std::to_string(i) + ": a position or speed is not finite";
    }
    for (int i = 0; i < StoneCount; i++) {
        const StoneRecord& s = StonePool[i];
        if (s.active != 0 && s.active != 1)
            return "stone " + std::to_string(i) + ": active " + std::to_string(s.active);
        if (s.active == 0) continue;
        if (s.state < 0 || s.state > 2) return "stone " + std::to_string(i) + ": state " + std::to_string(s.state);
        for (double v : {s.x, s.y, s.bobSpeed, s.throwSpeed})
            if (!Finite(v)) return "stone " + std::to_string(i) + ": a position or speed is not finite";
    }
    return "";
}

std::string CheckMap()
{
    // The size is checked before the cells, since the loop below takes its bound from it. An empty
    // map passes.
    if (MapWidth < 0 || MapWidth > MapMaxColumns || MapHeight < 0 || MapHeight > MapRows)
        return "map of " + std::to_string(MapWidth) + " by " + std::to_string(MapHeight);
    // Each cell is used as an index into TileSolid, so a value outside 0 to 127 must be caught
    // before CentreInGround looks it up.
    for (int i = 0; i < MapWidth * MapHeight; i++)
        if (StageMap[i] < 0 || StageMap[i] > 127)
            return "cell " + std::to_string(i) + " holds " + std::to_string(StageMap[i]);
    return "";
}

// Her centre cell, while she plays and is not on her way out of a lost life.
bool CentreInGround()
{
    const PlayerState& p = Player;
    if (SceneId != Play || p.missState != 0) return false;
    const int column = (int)p.x / CellSize;
    const int row = (int)p.y / CellSize;
    // The sign is tested on x and y themselves because the cast rounds toward zero: an x of -0.5
    // would give column 0 and pass for a cell on the map. Outside the map she counts as not in
    // ground.
    if (p.x < 0 || p.y < 0 || column >= MapWidth || row >= MapHeight) return false;
    return TileSolid[StageMap[row * MapWidth + column]] == 1;
}

} // namespace

std::string CheckInvariants(SoakWatch& watch)
{
    if (!KnownScene(SceneId)) return "scene " + std::to_string(SceneId);
    std::string broken = CheckPlayer();
    if (broken.empty()) broken = CheckPools();
    if (broken.empty()) broken = CheckMap();
    if (!broken.empty()) return broken;
    // A single frame out of the ground sets the count back to 0. Sixty-four frames in a row still
    // pass, and the sixty-fifth is reported.
    watch.framesInGround = CentreInGround() ? watch.framesInGround + 1 : 0;
    if (watch.framesInGround > MaxFramesInGround)
        return "heroine inside solid ground for " + std::to_string(watch.framesInGround) + " frames";
    return "";
}
