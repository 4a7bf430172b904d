/*
 * Names the traced outlines of a picture by where their bounding boxes lie. NameTables walks the
 * pieces in order and files each boundary as an outline with no owner, then files its holes as
 * cuts owned by that boundary's table. Matcher keeps one slot per layout entry. File chooses the
 * smallest area of the same role that holds the box within Slack, and it refuses a second outline
 * for a slot or a hole under the wrong piece. Result returns the slots in layout order and fails
 * on any empty slot. Every error names the picture.
 */
#include "tools/trace_outlines/TableLayout.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// How far a traced outline may reach beyond its expected area.
constexpr int Slack = 4;

// Areas are in pixel corners. The order of this array is the order of the result. Each cut's Owner
// must be the name of the outline entry whose piece holds it.
constexpr ExpectedTable MenuTables[] = {
    {"MenuOutline", TableRole::Outline, {0, 0, 640, 244}, {}},
    {"BarrelSlit", TableRole::Cut, {453, 36, 612, 39}, "MenuOutline"},
    {"FrameSlit", TableRole::Cut, {346, 63, 401, 67}, "MenuOutline"},
    {"MenuEmblem", TableRole::Outline, {382, 87, 638, 242}, {}},
    {"CylinderNotch", TableRole::Cut, {188, 76, 193, 85}, "MenuOutline"},
    {"TriggerGuardOpening", TableRole::Cut, {164, 115, 230, 161}, "MenuOutline"},
    {"CylinderGap", TableRole::Cut, {289, 60, 307, 85}, "MenuOutline"},
    {"CylinderSlit", TableRole::Cut, {290, 37, 307, 39}, "MenuOutline"},
};

constexpr ExpectedTable LogoTables[] = {
    {"LogoOutline", TableRole::Outline, {0, 0, 635, 549}, {}},
};

// Needs at least one point, since front() is read before the loop.
PixelBox BoundsOf(const Outline& points)
{
    PixelBox box{points.front().X, points.front().Y, points.front().X, points.front().Y};
    for (const DVPoint& p : points) {
        box.Left = std::min(box.Left, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    return box;
}

std::string Describe(const PixelBox& box)
{
    return std::to_string(box.Left) + ".." + std::to_string(box.Right) + " x " + std::to_string(box.Top) + ".." +
           std::to_string(box.Bottom);
}

// Each side is widened by Slack. For example, BarrelSlit accepts a right edge up to 612 + 4 = 616.
bool Holds(const PixelBox& area, const PixelBox& box)
{
    return box.Left >= area.Left - Slack && box.Top >= area.Top - Slack && box.Right <= area.Right + Slack &&
           box.Bottom <= area.Bottom + Slack;
}

// The product is only used to rank candidates, so a box that is zero wide or tall scores 0.
long long AreaOf(const PixelBox& box)
{
    return (long long)(box.Right - box.Left) * (box.Bottom - box.Top);
}

class Matcher {
public:
    Matcher(std::span<const ExpectedTable> layout, std::string_view picture)
        : FLayout(layout), FPicture(picture), FFound(layout.size())
    {
    }

    // Files outline under the smallest expected area of its role that holds it; returns its index.
    std::size_t File(Outline outline, TableRole role, std::string_view owner)
    {
        const PixelBox bounds = BoundsOf(outline);
        const char* kind = role == TableRole::Outline ? "a piece" : "a hole";
        // A box 390..630 x 90..240 fits both MenuOutline and MenuEmblem; MenuEmblem's smaller area
        // wins. Holes are only compared with cut entries.
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < FLayout.size(); ++i)
            if (FLayout[i].Role == role && Holds(FLayout[i].Area, bounds) &&
                (!best || AreaOf(FLayout[i].Area) < AreaOf(FLayout[*best].Area)))
                best = i;
        if (!best)
            Fail(std::string(kind) + " at " + Describe(bounds) + " lies where no table is expected");
        const ExpectedTable& expected = FLayout[*best];
        // A filled slot means an earlier outline was already matched to this entry.
        if (FFound[*best])
            Fail("two outlines lie where " + std::string(expected.Name) + " is expected (" +
                 Describe(expected.Area) + ")");
        // Outline entries have no Owner and are filed with none, so in practice this check only
        // rejects holes.
        if (expected.Owner != owner)
            Fail(std::string(expected.Name) + " is a hole of another piece than " + std::string(expected.Owner));
        // The outline was taken by value, so moving it leaves the caller's piece untouched.
        FFound[*best] = std::move(outline);
        return *best;
    }

    std::vector<NamedTable> Result() const
    {
        std::vector<NamedTable> tables;
        for (std::size_t i = 0; i < FLayout.size(); ++i) {
            // The first missing table in layout order is the one reported.
            if (!FFound[i])
                Fail("no outline found for " + std::string(FLayout[i].Name) + " (expected about " +
                     Describe(FLayout[i].Area) + ")");
            tables.push_back({std::string(FLayout[i].Name), *FFound[i]});
        }
        return tables;
    }

    // Lets NameTables turn a boundary's slot index into the owner name its holes must match.
    std::string_view NameAt(std::size_t index) const { return FLayout[index].Name; }

private:
    // Marked noreturn because File goes on to use *best after the failure check.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw std::runtime_error(std::string(FPicture) + ": " + message);
    }

    std::span<const ExpectedTable> FLayout;
    std::string_view FPicture;
    std::vector<std::optional<Outline>> FFound;
};

} // namespace

const std::span<const ExpectedTable> MenuLayout = MenuTables;
const std::span<const ExpectedTable> LogoLayout = LogoTables;

std::vector<NamedTable> NameTables(const std::vector<TracedPiece>& pieces, std::span<const ExpectedTable> layout,
                                   std::string_view picture)
{
    Matcher matcher(layout, picture);
    for (const TracedPiece& piece : pieces) {
        // The boundary is filed before its holes so its name is known as their owner.
        const std::string_view owner = matcher.NameAt(matcher.File(piece.Boundary, TableRole::Outline, {}));
        for (const Outline& hole : piece.Holes)
            matcher.File(hole, TableRole::Cut, owner);
    }
    return matcher.Result();
}
