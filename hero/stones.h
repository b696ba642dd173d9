// The stones that PIPSA's landings shake loose: they wait above the screen,
// drop, lie on the first solid cell below, and hurt whatever is under them.
#pragma once

#include <cstdint>

struct PlayerState;

struct StoneRecord {
    int32_t active;      // 1 in use, 0 free
    int32_t age;         // frames since the landing that spawned it
    int32_t state;       // 0 falling (or waiting), 1 landed, 2 settled
    int32_t landedClock; // frames spent landed
    double x;            // centre, world pixels
    double y;
    int32_t bobbing;     // 1 while it bobs after striking an item box
    int32_t bobOffset;   // pixels added to the drawn y while bobbing
    double bobSpeed;
    int32_t thrown;      // 1 once a toggle block has thrown it
    double throwSpeed;   // upward speed of a thrown stone
};

constexpr int StoneCount = 256;
extern StoneRecord StonePool[StoneCount];

// Stage start: frees every stone.
void ClearStonePool();
// A landing from a jump: a stone at her x, high above the screen. Does
// nothing when every record is in use.
void SpawnStone(double x);
// Last step of the heroine update, once per unpaused play frame.
void UpdateStones(PlayerState& p);
// Start of the heroine's drawing, so she is drawn over her stones.
void DrawStones();
