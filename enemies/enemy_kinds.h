// What each ordinary kind is, in one table that the steps read: its picture,
// its speed, whether it meets the map, its box and what defeating it is
// worth. A new kind is a row here and a step in its family's file.
#pragma once

#include "enemies/enemy_pool.h"
#include "stage/box.h"
#include "stage/stage_assets.h"

#include <cstdint>

struct EnemyKindInfo {
    int32_t kind;
    int32_t tile;        // a ChipTile, the first of its frames
    int32_t frames;      // pictures it turns through, 1 for one picture
    int32_t frameLength; // frames of its timer each picture shows
    double speed;        // pixels a frame along dir, where its step moves it
    bool meetsTheMap;    // walls turn it, ledges drop it, floors catch it, belts carry it
    double half;         // its box reaches this far from its centre every way
    int32_t points;      // for each stone or popping block that defeats it
};

// The Hopper's and the Freezer's second pictures, and the BombBurst's, are
// their steps' own; the Boomerang's speed is its vy.
constexpr EnemyKindInfo EnemyKinds[] = {
    {Walker, ChipWalker, 2, 10, 0.8, true, 16, 10},
    {Runner, ChipWalker, 2, 10, 1.6, true, 16, 10},
    {Hopper, ChipHopperCrouched, 1, 1, 1.3, true, 16, 10},
    {Jumper, ChipHopperCrouched, 1, 1, 0.0, true, 16, 10},
    {LeafThrower, ChipLeafThrower, 4, 4, 0.0, true, 16, 10},
    {Leaf, ChipLeaf, 4, 4, 2.0, false, 16, 10},
    {BoomerangThrower, ChipBoomerangThrower, 2, 16, 0.0, true, 16, 10},
    {Boomerang, ChipBoomerang, 2, 4, 0.0, false, 16, 10},
    {Freezer, ChipFreezerWalking, 2, 16, 1.2, true, 16, 10},
    {Bomb, ChipBomb, 1, 1, 0.0, true, 16, 10},
    {BombBurst, ChipBombFlash, 1, 1, 0.0, true, 16, 10},
    {Flyer, ChipFlyer, 2, 16, 1.0, false, 16, 10},
    {Circler, ChipCircler, 2, 16, 0.0, false, 16, 10},
};

// The row of an ordinary kind; a kind without one is still, meets the map
// and has the usual box.
inline const EnemyKindInfo& KindInfo(int32_t kind)
{
    static constexpr EnemyKindInfo Unknown = {-1, 0, 1, 1, 0.0, true, 16, 10};
    for (const EnemyKindInfo& info : EnemyKinds)
        if (info.kind == kind) return info;
    return Unknown;
}

// Its box, where it is.
inline Box KindBox(const EnemyRecord& e)
{
    const double half = KindInfo(e.kind).half;
    return BoxAround(e.x, e.y, half, half);
}

// The picture its timer has turned to.
inline int32_t KindPicture(const EnemyRecord& e)
{
    const EnemyKindInfo& info = KindInfo(e.kind);
    return ChipTiles[info.tile + (e.timer % (info.frames * info.frameLength)) / info.frameLength];
}
