/*
 * Checks the point tables that shape the menu and logo windows against their source pictures.
 * Retracing the pictures must reproduce the tables. Each table must be a clean outline near its
 * place, with outlines counter-clockwise and cuts clockwise. Filling MenuOutline and applying
 * MenuSteps in order must give the picture's mask exactly, and the hot spots and sample points
 * must fall on the right side of the shape. MenuShape and LogoShape are each built once, in a
 * function-local static, and InMenu and InLogo read them.
 */
#include "tests/unit/PolygonChecks.h"
#include "tools/trace_outlines/TableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr int MenuWidth = 640, MenuHeight = 244;
constexpr int LogoWidth = 635, LogoHeight = 549;

// Cut marks a table whose area must come out positive, meaning clockwise on the screen.
struct TableEntry {
    const char* Name;
    const DVPointTable& Table;
    PixelBox Place;  // where it lies on its window, give or take Slack
    bool Cut;
};
// An outline may reach up to four pixels beyond its Place on any side.
constexpr int Slack = 4;

const TableEntry AllTables[] = {
    {"LogoOutline", LogoOutline, {0, 0, 635, 549}, false},
    {"MenuOutline", MenuOutline, {0, -1, 640, 244}, false},
    {"BarrelSlit", BarrelSlit, {453, 36, 612, 39}, true},
    {"FrameSlit", FrameSlit, {346, 63, 401, 67}, true},
    {"MenuEmblem", MenuEmblem, {382, 87, 638, 242}, false},
    {"CylinderNotch", CylinderNotch, {188, 76, 193, 85}, true},
    {"TriggerGuardOpening", TriggerGuardOpening, {164, 115, 230, 161}, true},
    {"CylinderGap", CylinderGap, {289, 60, 307, 85}, true},
    {"CylinderSlit", CylinderSlit, {290, 37, 307, 39}, true},
};

// The menu window's recipe after its base, MenuOutline: each table cut from the shape or added to it.
struct MenuStep {
    const char* Name;
    const DVPointTable& Table;
    bool Cut;
};
// Cuts clear pixels and additions set them, so the steps are applied in this order.
const MenuStep MenuSteps[] = {
    {"BarrelSlit", BarrelSlit, true},
    {"FrameSlit", FrameSlit, true},
    {"MenuEmblem", MenuEmblem, false},
    {"CylinderNotch", CylinderNotch, true},
    {"TriggerGuardOpening", TriggerGuardOpening, true},
    {"CylinderGap", CylinderGap, true},
    {"CylinderSlit", CylinderSlit, true},
};

using Pixels = std::vector<std::uint8_t>;

Pixels Fill(const DVPointTable& table, int width, int height)
{
    return FillWinding(PointsOf(table), width, height);
}

// The menu window's shape as the window gets it: the revolver, then each step in order.
const Pixels& MenuShape()
{
    // The lambda runs only on the first call.
    static const Pixels shape = [] {
        Pixels result = Fill(MenuOutline, MenuWidth, MenuHeight);
        for (const MenuStep& step : MenuSteps) {
            const Pixels piece = Fill(step.Table, MenuWidth, MenuHeight);
            for (std::size_t i = 0; i < result.size(); ++i)
                result[i] = step.Cut ? result[i] && !piece[i] : result[i] || piece[i];
        }
        return result;
    }();
    return shape;
}

const Pixels& LogoShape()
{
    static const Pixels shape = Fill(LogoOutline, LogoWidth, LogoHeight);
    return shape;
}

bool InMenu(int x, int y)
{
    return MenuShape()[std::size_t(y) * MenuWidth + x] != 0;
}

bool InLogo(int x, int y)
{
    return LogoShape()[std::size_t(y) * LogoWidth + x] != 0;
}

TEST(RegionTables, RetracingThePicturesGivesTheCheckedInTables)
{
    std::map<std::string, Outline> traced;
    // The picture name, with its slash, is both joined to the asset folder and passed to
    // NameTables for its messages.
    for (const auto& [picture, layout] : {std::pair{"/menu.bmp", MenuLayout}, std::pair{"/logo_mask.pbm", LogoLayout}})
        for (NamedTable& table : NameTables(TracePieces(ReadMaskFile(DV_ASSETS_DIR + std::string(picture))), layout,
                                            picture))
            traced[table.Name] = std::move(table.Points);
    for (const TableEntry& entry : AllTables) {
        const auto points = PointsOf(entry.Table);
        // A table that tracing never named meets an empty Outline, which operator[] inserts, so it
        // still fails.
        EXPECT_EQ(Outline(points.begin(), points.end()), traced[entry.Name])
            << entry.Name << " differs from its picture; run tools/regenerate_regions.sh";
    }
}

TEST(RegionTables, EveryTableIsAClosedOutlineThatNeverTouchesItselfInItsPlace)
{
    for (const TableEntry& entry : AllTables) {
        const auto points = PointsOf(entry.Table);
        EXPECT_EQ(OutlineFault(points), "") << entry.Name;
        // The extreme x and y over all points are compared with Place, widened by Slack.
        const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                       [](DVPoint a, DVPoint b) { return a.X < b.X; });
        const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                       [](DVPoint a, DVPoint b) { return a.Y < b.Y; });
        EXPECT_GE(left->X, entry.Place.Left - Slack) << entry.Name;
        EXPECT_LE(right->X, entry.Place.Right + Slack) << entry.Name;
        EXPECT_GE(top->Y, entry.Place.Top - Slack) << entry.Name;
        EXPECT_LE(bottom->Y, entry.Place.Bottom + Slack) << entry.Name;
    }
}

TEST(RegionTables, OutlinesRunCounterClockwiseAndCutsClockwise)
{
    for (const TableEntry& entry : AllTables) {
        const long long area = TwiceSignedArea(PointsOf(entry.Table));
        // With y down, a positive area means clockwise on the screen, the direction traced holes
        // take.
        EXPECT_EQ(area > 0, entry.Cut) << entry.Name << " twice signed area " << area;
    }
}

TEST(RegionTables, MenuShapeIsExactlyThePicturesDrawing)
{
    EXPECT_EQ(MenuShape(), ReadMaskFile(DV_ASSETS_DIR "/menu.bmp").Pixels);

    // The cuts lie inside the revolver and the emblem apart from it, so the order of the steps does not matter.
    const Pixels revolver = Fill(MenuOutline, MenuWidth, MenuHeight);
    // Every cut must lie wholly on the revolver, and the emblem must lie wholly off it. total > 0
    // rules out a table that fills nothing.
    for (const MenuStep& step : MenuSteps) {
        const Pixels piece = Fill(step.Table, MenuWidth, MenuHeight);
        long long inside = 0, total = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            total += piece[i];
            inside += piece[i] && revolver[i];
        }
        EXPECT_GT(total, 0) << step.Name;
        EXPECT_EQ(inside, step.Cut ? total : 0) << step.Name;
    }
}

TEST(RegionTables, MenuHotSpotsLieOnTheShape)
{
    struct HotSpot {
        const char* name;
        int left, top, width, height;
    };
    // Wholly on the revolver, with a pixel to spare all round.
    const HotSpot onRevolver[] = {
        {"imgQuit", 24, 204, 54, 29},
        {"imgPlay", 208, 20, 79, 61},
        {"imgServer", 423, 7, 203, 28},
        {"imgSafe", 310, 13, 94, 29},
    };
    // Each spot is widened by one pixel on every side. ASSERT ends the test at the first pixel off
    // the shape.
    for (const HotSpot& spot : onRevolver)
        for (int y = spot.top - 1; y <= spot.top + spot.height; ++y)
            for (int x = spot.left - 1; x <= spot.left + spot.width; ++x)
                ASSERT_TRUE(InMenu(x, y)) << spot.name << " at (" << x << ", " << y << ")";

    // About two thirds of imgWebsite, almost all of that on the emblem.
    const Pixels emblem = Fill(MenuEmblem, MenuWidth, MenuHeight);
    const HotSpot website{"imgWebsite", 381, 88, 258, 155};
    int inside = 0, onEmblem = 0;
    for (int y = website.top; y < website.top + website.height; ++y)
        for (int x = website.left; x < website.left + website.width; ++x) {
            inside += InMenu(x, y);
            onEmblem += emblem[std::size_t(y) * MenuWidth + x];
        }
    // The share is measured over the whole spot. Then at least 95% of its shape pixels, rounded
    // down, must come from the emblem.
    const double share = double(inside) / (website.width * website.height);
    EXPECT_GE(share, 0.55);
    EXPECT_LE(share, 0.80);
    EXPECT_GE(onEmblem, inside * 95 / 100);
}

TEST(RegionTables, MenuPointsInsideAndOutside)
{
    struct Case {
        const char* place;
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0, false},       {"top-right corner", 639, 0, false},
        {"bottom-left corner", 0, 243, false},  {"bottom-right corner", 639, 243, false},
        {"trigger guard opening", 197, 138, false}, {"cylinder gap", 298, 72, false},
        {"grip", 50, 200, true},                {"emblem", 510, 165, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InMenu(c.x, c.y), c.inside) << c.place;
}

TEST(RegionTables, LogoShapeIsExactlyItsMask)
{
    const PixelMask mask = ReadMaskFile(DV_ASSETS_DIR "/logo_mask.pbm");
    ASSERT_EQ(mask.Width, LogoWidth);
    ASSERT_EQ(mask.Height, LogoHeight);
    EXPECT_EQ(LogoShape(), mask.Pixels);
}

TEST(RegionTables, LogoFlameHasItsBandCentreAndEdgeContacts)
{
    // The band covers rows 243..306 and columns 20..613, and it must be solid.
    for (int y = 243; y < 307; ++y)
        for (int x = 20; x < 614; ++x)
            ASSERT_TRUE(InLogo(x, y)) << "band gap at (" << x << ", " << y << ")";
    EXPECT_TRUE(InLogo(317, 274));
    const std::pair<int, int> corners[] = {{0, 0}, {LogoWidth - 1, 0}, {0, LogoHeight - 1}, {LogoWidth - 1, LogoHeight - 1}};
    for (const auto& [x, y] : corners)
        EXPECT_FALSE(InLogo(x, y)) << "corner (" << x << ", " << y << ")";

    struct Edge {
        const char* name;
        bool vertical;
        int at;
        std::vector<std::pair<int, int>> contacts;  // half-open ranges of rows or columns
    };
    const Edge edges[] = {
        {"left", true, 0, {{200, 210}, {330, 339}}},
        {"right", true, LogoWidth - 1, {{212, 215}}},
        {"top", false, 0, {{93, 105}}},
        {"bottom", false, LogoHeight - 1, {{528, 539}}},
    };
    // For each window edge, the positions where the shape touches it must equal exactly the listed
    // half-open ranges. For example, the left edge is touched at rows 200..209 and 330..338.
    for (const Edge& edge : edges) {
        std::vector<int> touching, expected;
        for (int i = 0; i < (edge.vertical ? LogoHeight : LogoWidth); ++i)
            if (edge.vertical ? InLogo(edge.at, i) : InLogo(i, edge.at))
                touching.push_back(i);
        for (const auto& [from, to] : edge.contacts)
            for (int i = from; i < to; ++i)
                expected.push_back(i);
        EXPECT_EQ(touching, expected) << edge.name << " edge";
    }
}

} // namespace
