// The one overlap test of the game: every contact between the heroine, her
// stones, the objects and the enemies is two of these boxes.
#pragma once

struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

// The box reaching halfWidth and halfHeight from a centre.
inline Box BoxAround(double x, double y, double halfWidth, double halfHeight)
{
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

// Strict on every edge: boxes that only meet do not overlap.
inline bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
