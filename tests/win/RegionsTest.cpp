// The window shapes applied with real GDI.
#include "BoxWatcher.h"
#include "TestForms.h"

#include "regions/DrawRegions.h"
#include "toolkit/Application.h"
#include "toolkit/Handles.h"

#include <gtest/gtest.h>

namespace {

struct Point { int x, y; };

class Regions : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->Initialize();
        Application->SetTitle(L"The-Dustvale 1.6");
    }
    // The shape the window holds now.
    static TGdiObject<HRGN> Shape(TForm& form)
    {
        // An empty region for GetWindowRgn to copy the window's shape into.
        TGdiObject<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
        GetWindowRgn(form.Handle(), shape.Get());
        return shape;
    }
    // Right and bottom are exclusive. The spare rectangle around Quit, 23..79 by 203..234, holds
    // 56 x 31 = 1736 pixels.
    static int PixelsInside(HRGN shape, const RECT& rect)
    {
        int inside = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                inside += PtInRegion(shape, x, y) ? 1 : 0;
        return inside;
    }
    static void ExpectPoints(HRGN shape, std::initializer_list<Point> inside, std::initializer_list<Point> outside)
    {
        for (const Point& p : inside)
            EXPECT_TRUE(PtInRegion(shape, p.x, p.y)) << p.x << ", " << p.y << " should be inside";
        for (const Point& p : outside)
            EXPECT_FALSE(PtInRegion(shape, p.x, p.y)) << p.x << ", " << p.y << " should be outside";
    }
};

TEST_F(Regions, TheLogoIsAFlameOf635By549)
{
    // The form starts at another size; DrawLogoRegion resizes it.
    TBareForm form(Application, 532, 371);
    EXPECT_NE(DrawLogoRegion(&form), nullptr);
    const RECT bounds = form.WindowBounds();
    EXPECT_EQ(bounds.right - bounds.left, 635);
    EXPECT_EQ(bounds.bottom - bounds.top, 549);
    const TGdiObject<HRGN> shape = Shape(form);
    // The inside points reach every edge, x 0 and 634 and y 0 and 548, while all four corners stay
    // outside.
    ExpectPoints(shape.Get(), {{317, 274}, {20, 243}, {614, 306}, {0, 205}, {634, 213}, {99, 0}, {533, 548}},
                 {{0, 0}, {634, 0}, {0, 548}, {634, 548}});
}

TEST_F(Regions, TheMenuIsTheRevolverWithItsOpeningsAndTheEmblem)
{
    TBareForm form(Application, 641, 245);
    EXPECT_NE(DrawMenuRegion(&form), nullptr);
    const RECT bounds = form.WindowBounds();
    EXPECT_EQ(bounds.right - bounds.left, 640);
    EXPECT_EQ(bounds.bottom - bounds.top, 244);
    const TGdiObject<HRGN> shape = Shape(form);
    ExpectPoints(shape.Get(), {{50, 200}, {510, 165}},
                 {{0, 0}, {639, 0}, {0, 243}, {639, 243}, {197, 138}, {298, 72}, {530, 37}, {370, 65}});

    // The four hot spots lie on the gun with a pixel to spare; about two thirds of the emblem's.
    const RECT onGun[] = {{24, 204, 78, 233}, {208, 20, 287, 81}, {423, 7, 626, 35}, {310, 13, 404, 42}};
    for (const RECT& spot : onGun) {
        const RECT spare{spot.left - 1, spot.top - 1, spot.right + 1, spot.bottom + 1};
        // Every pixel of the spot grown by one on each side must lie in the shape.
        EXPECT_EQ(PixelsInside(shape.Get(), spare), (spare.right - spare.left) * (spare.bottom - spare.top))
            << "hot spot at " << spot.left << ", " << spot.top;
    }
    const RECT website{381, 88, 639, 243};
    // The share of the 258 x 155 website rectangle that lies inside the shape.
    const double share = PixelsInside(shape.Get(), website) / double(258 * 155);
    EXPECT_GT(share, 0.55);
    EXPECT_LT(share, 0.80);
}

TEST_F(Regions, AFailedCutIsReportedAndEveryOtherStepStillShapesTheMenu)
{
    // Static so the captureless lambda can count; it is reset here in case the test runs again.
    static int calls;
    calls = 0;
    SetRegionCombiner([](HRGN destination, HRGN first, HRGN second, int mode) {
        return ++calls == 1 ? ERROR : CombineRgn(destination, first, second, mode);  // the barrel slit
    });
    BoxWatcher boxes;
    TBareForm form(Application, 641, 245);
    DrawMenuRegion(&form);
    // The real combiner is restored before any ASSERT can leave the test, so later tests are not
    // affected.
    SetRegionCombiner(nullptr);
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Error cutting region!");
    EXPECT_EQ(seen[0].caption, L"The-Dustvale 1.6");
    EXPECT_FALSE(seen[0].errorIcon);
    const TGdiObject<HRGN> shape = Shape(form);
    // (530, 37), outside the full menu, stays inside when the first cut fails, while the spots of
    // the other cuts are still outside.
    ExpectPoints(shape.Get(), {{530, 37}, {510, 165}}, {{197, 138}, {298, 72}, {370, 65}});
}

} // namespace
