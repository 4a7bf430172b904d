// Where an arrow key leads among rectangles: the menu's hot spots as the picture places them, and small layouts
// that show each rule.
#include "toolkit/SpatialNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TNavDirection;

enum Spot { Play, Safe, Server, Website, Quit, Nowhere = -1 };
const std::vector<TNavRect> MenuSpots = {
    {208, 20, 287, 81},   // Play
    {310, 13, 404, 42},   // SafeMode
    {423, 7, 626, 35},    // Start Your Own Server
    {381, 88, 639, 243},  // the emblem
    {24, 204, 78, 233},   // Quit
};

struct Case {
    Spot from;
    TNavDirection direction;
    Spot expected;
};

TEST(SpatialNavigation, EachArrowFromEachHotSpotOfTheMenu)
{
    const Case cases[] = {
        {Play, Left, Quit},        {Play, Right, Safe},       {Play, Up, Nowhere},       {Play, Down, Website},
        {Safe, Left, Play},        {Safe, Right, Server},     {Safe, Up, Nowhere},       {Safe, Down, Website},
        {Server, Left, Safe},      {Server, Right, Nowhere},  {Server, Up, Nowhere},     {Server, Down, Website},
        {Website, Left, Quit},     {Website, Right, Nowhere}, {Website, Up, Server},     {Website, Down, Nowhere},
        {Quit, Left, Nowhere},     {Quit, Right, Website},    {Quit, Up, Play},          {Quit, Down, Nowhere},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestInDirection(MenuSpots, c.from, c.direction), c.expected)
            << "from " << c.from << " going " << static_cast<int>(c.direction);
}

TEST(SpatialNavigation, ARectangleInTheSameBandWinsOverANearerOneOutsideIt)
{
    // From the left square, going right: a far one level with it and a near one well below.
    const std::vector<TNavRect> rects = {{0, 0, 10, 10}, {200, 2, 210, 12}, {20, 40, 30, 50}};
    EXPECT_EQ(NearestInDirection(rects, 0, Right), 1);
    // Going up from the low one, neither shares its band: the nearer wins, across counting less than along.
    EXPECT_EQ(NearestInDirection(rects, 2, Up), 0);
    EXPECT_EQ(NearestInDirection(rects, 1, Down), 2);
}

TEST(SpatialNavigation, OnlyRectanglesWhollyBeyondTheEdgeCount)
{
    // The second starts left of the first's right edge, so Right from the first finds nothing.
    const std::vector<TNavRect> overlapping = {{0, 0, 50, 10}, {40, 20, 90, 30}};
    EXPECT_EQ(NearestInDirection(overlapping, 0, Right), Nowhere);
    EXPECT_EQ(NearestInDirection(overlapping, 0, Down), 1);
    EXPECT_EQ(NearestInDirection(overlapping, 5, Down), Nowhere) << "no such rectangle to start from";
    EXPECT_EQ(NearestInDirection({}, 0, Left), Nowhere);
}

} // namespace
