// The stones that PIPSA's landings shake loose: they wait above the screen,
// drop, lie on the first solid cell below, and hurt whatever is under them.
#pragma once

#include "stage/box.h"

#include <cstdint>

struct PlayerState;

// How a stone lies on the map.
enum StoneState : int32_t {
    StoneFalling = 0, // waiting above the screen or falling: it breaks and strikes
    StoneLanded = 1,  // just landed: for a few frames it still strikes
    StoneSettled = 2, // lying still: harmless, and carried into warps
};

struct StoneRecord {
    int32_t active;      // 1 in use, 0 free
    int32_t age;         // frames since the landing that spawned it
    int32_t state;       // a StoneState
    int32_t landedClock; // frames spent landed
    double x;            // centre, world pixels
    double y;            // centre, world pixels, growing downwards
    int32_t bobbing;     // 1 while it bobs after striking an item box
    int32_t bobOffset;   // pixels added to the drawn y while bobbing
    double bobSpeed;     // downward speed of the bob, pixels a frame
    int32_t thrown;      // 1 once a toggle block has thrown it
    double throwSpeed;   // upward speed of a thrown stone
};

constexpr int StoneCount = 256;

// Frames a new stone waits above the screen before it drops.
constexpr int32_t StoneWaitFrames = 90;

// A stone strikes once it has waited, while it falls and for its first
// frames on the ground; settled, it lies still. Whether the record is still
// in the pool is the scan's to ask.
inline bool StoneStrikes(const StoneRecord& s) { return s.state != StoneSettled && s.age > StoneWaitFrames; }
extern StoneRecord StonePool[StoneCount];

// What a stone strikes: 32 px above its centre, `below` px under it, and
// 32 px to either side.
inline Box StoneStrikeBox(const StoneRecord& s, double below) { return {s.x - 32, s.y - 32, s.x + 32, s.y + below}; }

// Stage start: frees every stone.
void ClearStonePool();
// A landing from a jump: a stone at her x, high above the screen. Does
// nothing when every record is in use.
void SpawnStone(double x);
// Last update of every unpaused play frame, after the run's counters.
void UpdateStones(PlayerState& p);
// Start of the heroine's drawing, so she is drawn over her stones.
void DrawStones();
