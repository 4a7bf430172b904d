/*
 * Geometry helpers for the shape tests: filling a point table the way a winding-rule fill covers
 * pixel centres, finding why a point list is not a clean outline, and its signed area. Point lists
 * are closed by repeating the first point at the end. FillWinding and TwiceSignedArea walk only
 * consecutive pairs, so they rely on that closing point.
 */
#include "tests/unit/PolygonChecks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// This is the z part of (b − a) × (c − a), computed in long long so int coordinates cannot
// overflow. Its sign tells on which side of ab the point c lies, and it is zero when the three
// points are collinear.
long long Cross(DVPoint a, DVPoint b, DVPoint c)
{
    return (long long)(b.X - a.X) * (c.Y - a.Y) - (long long)(b.Y - a.Y) * (c.X - a.X);
}

int Sign(long long value)
{
    return (value > 0) - (value < 0);
}

bool WithinBox(DVPoint a, DVPoint b, DVPoint p)
{
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// Whether the closed segments ab and cd share any point.
bool Touch(DVPoint a, DVPoint b, DVPoint c, DVPoint d)
{
    const int abc = Sign(Cross(a, b, c)), abd = Sign(Cross(a, b, d));
    const int cda = Sign(Cross(c, d, a)), cdb = Sign(Cross(c, d, b));
    // A proper crossing needs each segment's ends strictly on opposite sides of the other.
    // Otherwise an end lying on the other segment still counts, which covers shared ends and
    // overlaps.
    if (abc * abd < 0 && cda * cdb < 0)
        return true;
    return (abc == 0 && WithinBox(a, b, c)) || (abd == 0 && WithinBox(a, b, d)) ||
           (cda == 0 && WithinBox(c, d, a)) || (cdb == 0 && WithinBox(c, d, b));
}

std::string Describe(DVPoint p)
{
    return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

} // namespace

std::span<const DVPoint> PointsOf(const DVPointTable& table)
{
    return {table.Points, std::size_t(table.Count)};
}

std::vector<std::uint8_t> FillWinding(std::span<const DVPoint> polygon, int width, int height)
{
    std::vector<std::uint8_t> inside(std::size_t(width) * height);
    std::vector<std::pair<double, int>> crossings;  // where an edge crosses the row's centre line, and which way
    for (int y = 0; y < height; ++y) {
        // Sampling at y + 0.5 means integer corners never lie on the line. Horizontal edges never
        // cross it, so nothing is counted twice.
        const double centre = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
            const DVPoint a = polygon[i], b = polygon[i + 1];
            if ((a.Y <= centre) == (b.Y <= centre))
                continue;
            // The crossing's x is found by interpolation along the edge. Edges running down the
            // screen count +1 and edges running up count −1.
            crossings.emplace_back(a.X + (centre - a.Y) * (b.X - a.X) / (b.Y - a.Y), b.Y > a.Y ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        // Between consecutive sorted crossings, a non-zero running sum marks the span as inside.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0)
                continue;
            // A crossing at 2.0 gives floor(1.5) + 1 = 2, whose centre 2.5 lies right of it. A
            // crossing at 2.5 gives 3, so a centre lying exactly on a crossing is left out.
            const int from = std::max(0, int(std::floor(crossings[i].first - 0.5)) + 1);  // first centre right of it
            for (int x = from; x < width && x + 0.5 < crossings[i + 1].first; ++x)
                inside[std::size_t(y) * width + x] = 1;
        }
    }
    return inside;
}

std::string OutlineFault(std::span<const DVPoint> points)
{
    // Four corners plus the repeated start is the fewest points an outline can have.
    if (points.size() < 5)
        return "has fewer than four corners";
    if (points.front() != points.back())
        return "is not closed: it ends at " + Describe(points.back());
    const std::size_t corners = points.size() - 1;
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < corners; ++i) {
        if (!seen.insert({points[i].X, points[i].Y}).second)
            return "passes " + Describe(points[i]) + " twice";
        // The corner before the first one wraps round to the last distinct corner.
        const DVPoint before = points[(i + corners - 1) % corners], after = points[i + 1];
        if (Cross(before, points[i], after) == 0)
            return "goes straight on or turns back at " + Describe(points[i]);
    }
    // Only edges that do not share a corner are compared, so j starts two edges on.
    for (std::size_t i = 0; i < corners; ++i)
        for (std::size_t j = i + 2; j < corners; ++j) {
            if (i == 0 && j == corners - 1)
                continue;  // the closing edge meets the first one at the start
            if (Touch(points[i], points[i + 1], points[j], points[j + 1]))
                return "edge from " + Describe(points[i]) + " touches the edge from " + Describe(points[j]);
        }
    return {};
}

long long TwiceSignedArea(std::span<const DVPoint> points)
{
    long long sum = 0;
    // The unit square (0,0), (0,1), (1,1), (1,0), (0,0) sums 0 − 1 − 1 + 0 = −2. That is negative
    // for this counter-clockwise run on the screen.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        sum += (long long)points[i].X * points[i + 1].Y - (long long)points[i + 1].X * points[i].Y;
    return sum;
}

void PrintTo(const DVPoint& point, std::ostream* out)
{
    *out << Describe(point);
}
