// The two contact tests of the objects.
#include "hero/stones.h"
#include "objects/object_steps.h"
#include "stage/player_state.h"
#include "stage/stage_map.h"

// Horizontally the stone reaches 48 px from the object's centre; downwards
// it reaches `reach` cells.
bool StoneTouches(const StoneRecord& s, const ObjectRecord& o, int reach)
{
    return Overlap(StoneStrikeBox(s, CellSize * reach), BoxAround(o.x, o.y, 16, 16));
}

bool HeroineTouches(const PlayerState& p, const ObjectRecord& o)
{
    return Overlap(BoxAround(o.x, o.y, 16, 16), HeroineBox(p));
}
