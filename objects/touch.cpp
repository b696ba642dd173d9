// The two contact tests of the objects. Every edge is strict.
#include "hero/player_state.h"
#include "hero/stones.h"
#include "objects/object_steps.h"

// Called by the kinds that stones strike. Horizontally the stone reaches
// 48 px from the object's centre; downwards it reaches `reach` cells.
bool StoneTouches(const StoneRecord& s, const ObjectRecord& o, int reach)
{
    return s.x + 32 > o.x - 16 && o.x + 16 > s.x - 32 && s.y + 32 * reach > o.y - 16 && o.y + 16 > s.y - 32;
}

// Called by the kinds that PIPSA collects.
bool HeroineTouches(const PlayerState& p, const ObjectRecord& o)
{
    const double h = 16.0 * p.form;
    return o.x - 16 < p.x + 16 && o.x + 16 > p.x - 16 && o.y - 16 < p.y + h && o.y + 16 > p.y - h;
}
