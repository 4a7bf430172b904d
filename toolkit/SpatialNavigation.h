#pragma once
// Which of a set of rectangles an arrow key leads to, as a player reads the picture they lie on.

#include <vector>

struct TNavRect {
    int Left, Top, Right, Bottom;
};

enum class TNavDirection { Left, Right, Up, Down };

// The index of the rectangle that `direction` leads to from rectangle `from`, or -1 when none lies wholly beyond
// it that way. One that shares a band with `from` (overlaps it across the direction) wins over one that does not;
// within each kind the nearest wins, distance along the direction weighing most.
int NearestInDirection(const std::vector<TNavRect>& rects, int from, TNavDirection direction);
