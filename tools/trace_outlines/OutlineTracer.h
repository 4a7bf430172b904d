#pragma once
// Turns a pixel mask into closed outlines along the pixel corners.

#include "regions/RegionTables.h"
#include "tools/trace_outlines/PixelMask.h"

#include <vector>

using Outline = std::vector<DVPoint>;  // closed: the last point repeats the first

// One connected piece of the drawing (pixels joined by their sides) with the enclosed openings in it.
// Boundary runs counter-clockwise on the screen and holes clockwise, so the drawing is always on the left;
// corners where the direction does not change are left out. Each starts at its top-most, then left-most
// corner. Filled with the winding rule, Boundary gives the piece with all it encloses, and each hole the
// background it encloses (with any piece lying in it).
struct TracedPiece {
    Outline Boundary;
    std::vector<Outline> Holes;
};

// The pieces in the order of their first pixel (rows top first), each hole list in the same order.
// Throws std::runtime_error for an empty drawing, and where two drawing pixels meet only at a corner
// (the two background pixels of that 2 x 2 block then do too): an outline would pass that corner twice.
std::vector<TracedPiece> TracePieces(const PixelMask& mask);
