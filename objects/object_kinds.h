// What each object kind is, in one table that the steps read: its picture,
// what touching, striking or breaking it is worth and the sound it makes
// then. A new kind is a row here and a step in its family's file.
#pragma once

#include "hero/hero_assets.h"
#include "objects/object_assets.h"
#include "objects/object_pool.h"
#include "objects/objects.h"
#include "stage/stage_assets.h"

#include <cstdint>

struct ObjectKindInfo {
    int32_t kind;
    int32_t tile;        // a ChipTile, the first of its frames
    int32_t frames;      // pictures it turns through, 1 for one picture
    int32_t frameLength; // frames of ObjectClock each picture shows
    int32_t points;      // collected or broken
    int32_t* sound;      // collected, struck or broken; nullptr for none
};

// The toggle blocks' popping pictures, the crumbling block's crack, the
// switch's two faces and the Kusudama's opening are their steps' own.
constexpr ObjectKindInfo ObjectKinds[] = {
    {Brick, ChipBrick, 1, 1, 10, &BlockSound},
    {CoinBox, ChipItemBox, 2, 8, 0, &ItemSound},
    {PowerBox, ChipItemBox, 2, 8, 0, &ItemSound},
    {UsedBox, ChipHardBlock, 1, 1, 0, nullptr},
    {DropCoin, ChipCoin, 2, 8, 50, &CoinSound},
    {Coin, ChipCoin, 2, 8, 50, &CoinSound},
    {PowerUp, ChipPowerUp, 2, 8, 100, &PowerUpSound},
    {ExtraLife, ChipExtraLife, 1, 1, 500, &LifeUpSound},
    {Checkpoint, ChipCheckpoint, 1, 1, 1500, &CoinSound},
    {ToggleOpen, ChipToggleOpen, 1, 1, 0, nullptr},
    {CrumbleBlock, ChipCrumbleBlock, 1, 1, 10, &BlockSound},
    {LampOff, ChipLampOff, 1, 1, 0, &SwitchSound},
    {LampOn, ChipLampOn, 1, 1, 0, &Switch2Sound},
    {WarpEntrance, ChipWarp, 4, 8, 0, &WarpSound},
    {WarpExit, ChipWarp, 4, 8, 0, nullptr},
    {Drifter, ChipDrifter, 1, 1, 0, nullptr},
    {Debris, ChipBrickFragment, 1, 1, 0, nullptr},
};

// The row of a kind; a kind without one shows tile 0 and is worth nothing.
inline const ObjectKindInfo& ObjectKindOf(int32_t kind)
{
    static constexpr ObjectKindInfo Unknown = {-1, 0, 1, 1, 0, nullptr};
    for (const ObjectKindInfo& info : ObjectKinds)
        if (info.kind == kind) return info;
    return Unknown;
}

// The picture of a kind as the object clock has turned it.
inline int32_t ObjectPicture(int32_t kind)
{
    const ObjectKindInfo& info = ObjectKindOf(kind);
    return ChipTiles[info.tile + (ObjectClock % (info.frames * info.frameLength)) / info.frameLength];
}
