/*
 * Tests TracePieces, which turns a pixel mask into pieces, each an outer boundary with its holes.
 * It also tests NameTables, which matches those pieces against a layout of expected tables, and
 * the PBM and BMP readers that produce masks. MaskOf builds small masks from text rows.
 * RebuildFromPieces fills each piece's boundary minus its holes, so the tests can check that
 * tracing loses no pixel. ErrorOf turns a thrown runtime_error into its message, so cases can
 * match on the text.
 */
#include "tests/unit/PolygonChecks.h"
#include "tools/trace_outlines/TableLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// '#' is drawing, anything else background; rows top first.
PixelMask MaskOf(std::initializer_list<std::string_view> rows)
{
    // The width comes from the first row alone, so the list must hold at least one row and every
    // row must be that long. Pixels are appended row by row, so pixel (x, y) sits at y * width +
    // x.
    PixelMask mask{int(rows.begin()->size()), int(rows.size()), {}};
    for (std::string_view row : rows)
        for (char pixel : row)
            mask.Pixels.push_back(pixel == '#');
    return mask;
}

std::vector<std::uint8_t> RebuildFromPieces(const std::vector<TracedPiece>& pieces, int width, int height)
{
    // The result starts all zero and only gains pixels from the pieces.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height);
    for (const TracedPiece& piece : pieces) {
        std::vector<std::uint8_t> own = FillWinding(piece.Boundary, width, height);
        for (const Outline& hole : piece.Holes) {
            const std::vector<std::uint8_t> cut = FillWinding(hole, width, height);
            // A piece's holes are removed before it is ORed into the picture. That way an island
            // standing inside another piece's hole, traced as a piece of its own, still shows.
            for (std::size_t i = 0; i < own.size(); ++i)
                own[i] &= !cut[i];
        }
        for (std::size_t i = 0; i < own.size(); ++i)
            pixels[i] |= own[i];
    }
    return pixels;
}

std::string ErrorOf(const std::function<void()>& action)
{
    // Only std::runtime_error is caught. Any other exception leaves the helper, and a run that
    // throws nothing yields "(no error)".
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

// Outlines run along pixel corners and repeat their start at the end. The single pixel goes down
// first, so with y down the drawing lies on the left of travel. The ring's hole goes right first,
// turning the other way, with the drawing still on its left.
TEST(OutlineTracer, TracesCornersWithTheDrawingOnTheLeft)
{
    const auto pixel = TracePieces(MaskOf({"#"}));
    ASSERT_EQ(pixel.size(), 1u);
    EXPECT_EQ(pixel[0].Boundary, (Outline{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(pixel[0].Holes.empty());

    const auto ring = TracePieces(MaskOf({"###", "#.#", "###"}));
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].Boundary, (Outline{{0, 0}, {0, 3}, {3, 3}, {3, 0}, {0, 0}}));
    ASSERT_EQ(ring[0].Holes.size(), 1u);
    EXPECT_EQ(ring[0].Holes[0], (Outline{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}));
}

// Traced corner by corner, the step would hold many collinear points. Only the six turning corners
// remain, starting at (2, 0), the top-left corner of the first drawing pixel in the top row.
TEST(OutlineTracer, MergesStraightRunsAndStartsAtTheTopLeftCorner)
{
    const auto step = TracePieces(MaskOf({
        "..###",
        "#####",
        "#####",
    }));
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].Boundary, (Outline{{2, 0}, {2, 1}, {0, 1}, {0, 3}, {5, 3}, {5, 0}, {2, 0}}));
}

// Each case checks the piece and hole counts, that every outline passes OutlineFault, and the sign
// of its area. It also checks that filling gives the mask back exactly. The spiral has no hole
// because its background channel reaches the bottom edge at column 1. The island in a hole counts
// as a second piece.
TEST(OutlineTracer, FilledOutlinesMinusHolesGiveBackEveryMask)
{
    struct Case {
        const char* name;
        PixelMask mask;
        std::size_t pieces, holes;
    };
    const Case cases[] = {
        {"full picture", MaskOf({"###", "###"}), 1, 0},
        {"two pieces side by side", MaskOf({"#.#", "#.#"}), 2, 0},
        {"u shape", MaskOf({"#.#", "#.#", "###"}), 1, 0},
        {"two holes", MaskOf({"#####", "#.#.#", "#####"}), 1, 2},
        {"island in a hole", MaskOf({"#####", "#...#", "#.#.#", "#...#", "#####"}), 2, 1},
        {"spiral", MaskOf({
                       "#######",
                       "#.....#",
                       "#.###.#",
                       "#.#.#.#",
                       "#.#...#",
                       "#.#####",
                   }),
         1, 0},
        {"hole reaching far in", MaskOf({"######", "#....#", "####.#", "#....#", "######"}), 1, 1},
    };
    for (const Case& c : cases) {
        const std::vector<TracedPiece> pieces = TracePieces(c.mask);
        std::size_t holes = 0;
        for (const TracedPiece& piece : pieces) {
            holes += piece.Holes.size();
            EXPECT_EQ(OutlineFault(piece.Boundary), "") << c.name;
            EXPECT_LT(TwiceSignedArea(piece.Boundary), 0) << c.name;
            for (const Outline& hole : piece.Holes) {
                EXPECT_EQ(OutlineFault(hole), "") << c.name;
                EXPECT_GT(TwiceSignedArea(hole), 0) << c.name;
            }
        }
        EXPECT_EQ(pieces.size(), c.pieces) << c.name;
        EXPECT_EQ(holes, c.holes) << c.name;
        EXPECT_EQ(RebuildFromPieces(pieces, c.mask.Width, c.mask.Height), c.mask.Pixels) << c.name;
    }
}

// Pixels that meet only diagonally cannot be traced into a single outline. The error names the
// shared grid corner, for example (1, 1) for "#." over ".#".
TEST(OutlineTracer, RejectsMasksItCannotTraceCleanly)
{
    struct Case {
        const char* name;
        PixelMask mask;
        const char* error;
    };
    const Case cases[] = {
        {"no drawing", MaskOf({"...", "..."}), "no drawing"},
        {"pixels touching at a corner", MaskOf({"#.", ".#"}), "crosswise around the corner (1, 1)"},
        {"holes touching at a corner", MaskOf({"####", "#.##", "##.#", "####"}), "crosswise around the corner (2, 2)"},
        {"piece closing on itself at a corner", MaskOf({"####", "#..#", "#.#.", "###."}),
         "crosswise around the corner (3, 2)"},
    };
    // The action runs a second time only to show the full message when the match fails.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { TracePieces(c.mask); }).find(c.error), std::string::npos)
            << c.name << ": " << ErrorOf([&] { TracePieces(c.mask); });
}

// "P1" is the plain-text PBM kind, so it is refused. A 9-pixel-wide row takes two bytes, so 9 × 2
// needs four bytes and three are too few.
TEST(OutlineTracer, RejectsBrokenPictureFiles)
{
    auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* error;
    };
    const Case cases[] = {
        {"plain PBM", [&] { MaskFromPbm(bytes("P1\n1 1\n1\n")); }, "not a binary PBM"},
        {"PBM without size", [&] { MaskFromPbm(bytes("P4\n# note\n")); }, "lacks its size"},
        {"PBM of width 0", [&] { MaskFromPbm(bytes("P4 0 1\n")); }, "out of range"},
        {"PBM too large", [&] { MaskFromPbm(bytes("P4 99999 1\n")); }, "out of range"},
        {"PBM short of pixels", [&] { MaskFromPbm(bytes("P4 9 2\n\x01\x02\x03")); }, "truncated"},
        {"BMP that is none", [&] { MaskFromBmp(bytes("PK\x03\x04")); }, "Not a BMP"},
        {"missing file", [] { ReadMaskFile("/nonexistent/menu.bmp"); }, "/nonexistent/menu.bmp: cannot be read"},
        {"unknown type", [] { ReadMaskFile(DV_ASSETS_DIR "/menu.svg"); }, "unknown picture type"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.read).find(c.error), std::string::npos) << c.name << ": " << ErrorOf(c.read);
}

// A 10-pixel row takes two bytes, read high bit first, and the remaining six bits are padding. For
// example, 0x80 0x40 sets pixels 0 and 9, while 0x01 0xff sets pixels 7, 8 and 9. The comment line
// is skipped.
TEST(OutlineTracer, ReadsPbmRowsMostSignificantBitFirst)
{
    const std::string file = "P4\n# comment\n10 2\n\x80\x40\x01\xff";
    const PixelMask mask = MaskFromPbm(std::vector<std::uint8_t>(file.begin(), file.end()));
    ASSERT_EQ(mask.Width, 10);
    ASSERT_EQ(mask.Height, 2);
    EXPECT_EQ(mask.Pixels, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
                                                      0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
}

// The menu picture's mask with one fault drawn in, and what the tracer must say about it.
TEST(OutlineTracer, NamingRejectsMenuPicturesWithoutExactlyTheExpectedPieces)
{
    // The menu mask is read once and copied for each case. fill sets the half-open box left ≤ x <
    // right, top ≤ y < bottom.
    const PixelMask menu = ReadMaskFile(DV_ASSETS_DIR "/menu.bmp");
    auto fill = [](PixelMask& mask, int left, int top, int right, int bottom, std::uint8_t value) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                mask.Pixels[std::size_t(y) * mask.Width + x] = value;
    };
    struct Case {
        const char* name;
        std::function<void(PixelMask&)> fault;
        const char* error;
    };
    const Case cases[] = {
        {"cylinder gap filled", [&](PixelMask& m) { fill(m, 288, 58, 309, 87, 1); },
         "no outline found for CylinderGap (expected about 289..307 x 60..85)"},
        {"hole in the barrel", [&](PixelMask& m) { fill(m, 500, 20, 504, 23, 0); },
         "a hole at 500..504 x 20..23 lies where no table is expected"},
        {"trigger guard opening split", [&](PixelMask& m) { fill(m, 162, 137, 233, 139, 1); },
         "two outlines lie where TriggerGuardOpening is expected"},
        {"speck beside the gun", [&](PixelMask& m) { fill(m, 600, 70, 602, 72, 1); },
         "two outlines lie where MenuOutline is expected"},
        {"emblem joined to the gun", [&](PixelMask& m) { fill(m, 505, 40, 512, 100, 1); },
         "no outline found for MenuEmblem"},
        {"hole in the emblem", [&](PixelMask& m) { fill(m, 470, 200, 473, 203, 0); },
         "a hole at 470..473 x 200..203 lies where no table is expected"},
    };
    for (const Case& c : cases) {
        PixelMask faulty = menu;
        c.fault(faulty);
        const std::string error = ErrorOf([&] { NameTables(TracePieces(faulty), MenuLayout, "menu.bmp"); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // Every error must begin with the name passed to NameTables, followed by ": ".
        EXPECT_EQ(error.rfind("menu.bmp: ", 0), 0u) << c.name << ": " << error;
    }
}

// Clearing the single pixel (317, 274) makes a one-pixel hole, reported with half-open ranges as
// 317..318 × 274..275. Setting (2, 2) adds a stray second piece.
TEST(OutlineTracer, NamingRejectsALogoWithAHoleOrASecondPiece)
{
    const PixelMask logo = ReadMaskFile(DV_ASSETS_DIR "/logo_mask.pbm");
    PixelMask holed = logo, split = logo;
    holed.Pixels[std::size_t(274) * logo.Width + 317] = 0;
    split.Pixels[std::size_t(2) * logo.Width + 2] = 1;
    EXPECT_NE(ErrorOf([&] { NameTables(TracePieces(holed), LogoLayout, "logo"); })
                  .find("a hole at 317..318 x 274..275 lies where no table is expected"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { NameTables(TracePieces(split), LogoLayout, "logo"); })
                  .find("two outlines lie where LogoOutline is expected"),
              std::string::npos);
}

} // namespace
