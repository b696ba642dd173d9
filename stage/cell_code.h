// The codes of the map's cells, as the stage grids' legends name them. A
// cell whose code spawns a record is given its "held" code in its place, so
// that it spawns once; those codes never stand in a grid.
#pragma once

#include <cstdint>

enum CellCode : int32_t {
    CellEmpty = 0,
    // 1 to 16 are ground and scenery, drawn as the chip tile one below.
    CellFirstGround = 1,
    CellLastScenery = 16,
    CellBrick = 17,
    CellBrickHeld = 18,
    CellCoinBox = 21,
    CellCoinBoxHeld = 22,
    CellPowerBox = 23,
    // Also what a power-up box leaves: the two look alike.
    CellHardBlock = 24,
    // Solid and drawn by nobody, under an emptied box's own picture.
    CellUsedBox = 25,
    CellCheckpoint = 26,
    CellExtraLife = 28,
    CellCoin = 29,
    CellWalker = 33,
    CellRunner = 34,
    CellHopper = 35,
    CellJumper = 36,
    CellLeafThrower = 37,
    CellBoomerangThrower = 39,
    CellFreezer = 41,
    CellFlyer = 51,
    CellCircler = 52,
    CellToggleOpen = 65,
    CellToggleOpenHeld = 66,
    CellToggleSolid = 67,
    CellToggleSolidHeld = 68,
    CellCrumbleBlock = 69,
    CellCrumbleBlockHeld = 70,
    CellLightSwitch = 71,
    CellLightSwitchHeld = 72,
    CellBeltRightSlow = 73,
    CellBeltRightFast = 74,
    CellBeltLeftSlow = 75,
    CellBeltLeftFast = 76,
    CellLamp = 77,
    CellLampHeld = 78,
    CellWarpEntrance = 79,
    CellWarpEntranceHeld = 80,
    CellWarpExit = 81,
    CellWarpExitHeld = 82,
    // 83 to 88 are more scenery, drawn like 1 to 16.
    CellFirstTallScenery = 83,
    CellLastTallScenery = 88,
    CellPowerUp = 90,
    CellDrifter = 91,
    // Lets out a drifter every second and stays.
    CellDrifterSource = 92,
    CellKusudama = 99, // the goal
    CellJumpBoss = 100,
    CellFloatBoss = 101,
    CellSummonBoss = 102,
};
