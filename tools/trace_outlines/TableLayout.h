#pragma once
// Gives the traced outlines of a picture the names of the point tables, by where each one lies.

#include "tools/trace_outlines/OutlineTracer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PixelBox {  // in pixel corners, like the outlines
    int Left, Top, Right, Bottom;
};

enum class TableRole { Outline, Cut };

// One table that a picture must yield: the outline of a piece, or a hole of the piece named Owner,
// lying within Area (give or take a few pixels).
struct ExpectedTable {
    std::string_view Name;
    TableRole Role;
    PixelBox Area;
    std::string_view Owner;
};

struct NamedTable {
    std::string Name;
    Outline Points;
};

// The menu picture: the revolver with its six openings and the separate emblem, in the order the menu
// window combines them.
extern const std::span<const ExpectedTable> MenuLayout;
// The logo mask: one flame silhouette without holes.
extern const std::span<const ExpectedTable> LogoLayout;

// Matches each piece and hole to the expected table with the smallest area that holds it; the result
// follows the layout's order. Throws std::runtime_error, naming picture, unless every expected table
// is matched exactly once and nothing is left over.
std::vector<NamedTable> NameTables(const std::vector<TracedPiece>& pieces, std::span<const ExpectedTable> layout,
                                   std::string_view picture);
