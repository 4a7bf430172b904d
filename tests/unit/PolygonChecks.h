#pragma once
// How the platform fills a point table, and what makes a table a clean outline, for tests of the window shapes.

#include "regions/RegionTables.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

std::span<const DVPoint> PointsOf(const DVPointTable& table);

// The pixels of a width x height window whose centres the polygon covers under the winding (non-zero) rule;
// 1 inside, rows top first. Parts of the polygon outside the window have no effect.
std::vector<std::uint8_t> FillWinding(std::span<const DVPoint> polygon, int width, int height);

// Why points is not a closed outline that neither crosses nor touches itself, with no corner where it
// goes straight on or turns back; empty when it is one.
std::string OutlineFault(std::span<const DVPoint> points);

// Twice the signed area in screen coordinates (y down): negative when the outline runs counter-clockwise
// as seen on the screen.
long long TwiceSignedArea(std::span<const DVPoint> points);

// Shows a point as (x, y) in test failures.
void PrintTo(const DVPoint& point, std::ostream* out);
