// What a frame draws: the field mirrored about the centre line in the colours of the table, and the caption.
#include "FireScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every target pixel inside the field's rows shows its cell: row y of the field at y, mirrored at 2R - 1 - y.
void ExpectTargetShowsField(TFireScene& scene)
{
    const TDVFireField& field = scene.Fire->Field();
    const TPixels pixels = scene.TargetPixels();
    const int W = field.FFieldWidth, R = field.FFieldRows, S = field.FStride;
    int wrong = 0;
    for (int y = 0; y < R; ++y) {
        for (int x = 0; x < W; ++x) {
            const uint32_t cell = HeatColor(field, field.FBuffer[y * S + x]);
            const uint32_t mirrored = HeatColor(field, field.FBuffer[(R - 1 - y) * S + x]);
            if (pixels.At(x, y) != cell || pixels.At(x, R + y) != mirrored) {
                if (wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at column " << x << ", field row " << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool FieldHasHeat(const TDVFireField& field)
{
    const int S = field.FStride, R = field.FFieldRows;
    for (int x = 0; x < field.FFieldWidth; ++x)
        if (field.FBuffer[(R - 1) * S + x] != 0)
            return true;
    return false;
}

TEST(FireFrames, LandInTheTargetMirroredInTheColoursOfTheTable)
{
    TFireScene scene;
    scene.Fire->SetColorTab(183);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(40));
    ASSERT_TRUE(scene.StopAndSettle());

    const TDVFireField& field = scene.Fire->Field();
    ASSERT_EQ(field.FFieldWidth, TFireScene::FireWidth);
    ASSERT_EQ(field.FFieldRows, TFireScene::Rows);
    EXPECT_TRUE(FieldHasHeat(field)) << "the base row stayed cold";
    EXPECT_EQ(HeatColor(field, 0), 0x240000u);  // dark red where the field is cold
    ExpectTargetShowsField(scene);

    // Beyond the field's width and below its 2R rows (the height is odd) the target keeps its own pixels.
    const TPixels pixels = scene.TargetPixels();
    for (int x = 0; x < TFireScene::TargetWidth; ++x)
        ASSERT_EQ(pixels.At(x, 2 * TFireScene::Rows), TFireScene::Sentinel) << x;
    for (int y = 0; y < TFireScene::TargetHeight; ++y)
        ASSERT_EQ(pixels.At(TFireScene::FireWidth, y), TFireScene::Sentinel) << y;
}

TEST(FireFrames, EveryRepaintIsAStepEvenWithTheTargetCoveringTheFire)
{
    TFireScene scene;
    ASSERT_GE(TFireScene::TargetWidth, TFireScene::FireWidth);
    ASSERT_GE(TFireScene::TargetHeight, TFireScene::FireHeight);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(1));
    // Repaints sent to the window here serve no frame request of the thread: every read of the clock is a
    // repaint's step.
    constexpr int Repaints = 5;
    const int reads = scene.Clock.Reads();
    const std::vector<uint8_t> field = FieldBytes(scene.Fire->Field());
    for (int i = 0; i < Repaints; ++i)
        RedrawWindow(scene.Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(scene.Clock.Reads() - reads, Repaints);
    EXPECT_NE(FieldBytes(scene.Fire->Field()), field) << "the repaints burnt the field on";
    ASSERT_TRUE(scene.StopAndSettle());
}

TEST(FireFrames, ColorTabWrittenWhileRunningRecoloursAndKeepsTheField)
{
    TFireScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(20));

    const std::vector<uint8_t> before = FieldBytes(scene.Fire->Field());
    scene.Fire->SetColorTab(100);
    EXPECT_EQ(FieldBytes(scene.Fire->Field()), before);
    TDVFireField expected;
    expected.FColorTab = 100;
    expected.BuildPalette();
    for (int heat = 0; heat < 256; ++heat)
        ASSERT_EQ(HeatColor(scene.Fire->Field(), static_cast<uint8_t>(heat)),
                  HeatColor(expected, static_cast<uint8_t>(heat)))
            << heat;

    ASSERT_TRUE(scene.RunFrames(3));
    ASSERT_TRUE(scene.StopAndSettle());
    ExpectTargetShowsField(scene);
}

// The caption's pixels are those of exactly the form's colour, which no table entry has.
struct CaptionInk {
    int Count = 0;
    RECT Bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

CaptionInk FindCaptionInk(TFireScene& scene)
{
    const TPixels pixels = scene.TargetPixels();
    const uint32_t ink = Rgb(scene.Form.Color());
    CaptionInk found;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.At(x, y) == ink) {
                ++found.Count;
                found.Bounds = {std::min<LONG>(found.Bounds.left, x), std::min<LONG>(found.Bounds.top, y),
                                std::max<LONG>(found.Bounds.right, x + 1), std::max<LONG>(found.Bounds.bottom, y + 1)};
            }
    return found;
}

struct CaptionCase {
    const char* Name;
    const wchar_t* TargetFace;  // the target font's face before the first frame
    bool Measured;
};

void PrintTo(const CaptionCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FireCaption : public testing::TestWithParam<CaptionCase> {};

TEST_P(FireCaption, IsMeasuredOnlyWhenTheTargetFaceDiffers)
{
    const CaptionCase& c = GetParam();
    TFireScene scene;
    TFont& targetFont = scene.Target->Canvas().Font();
    targetFont.SetName(c.TargetFace);
    const int targetSize = targetFont.Size();
    scene.Fire->SetCaption(L"Fire");
    scene.Fire->Font().SetName(L"Courier New");
    scene.Fire->Font().SetSize(28);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(5));
    ASSERT_TRUE(scene.StopAndSettle());

    TCanvas& target = scene.Target->Canvas();
    EXPECT_EQ(target.Font().Name(), L"Courier New");
    const CaptionInk ink = FindCaptionInk(scene);
    ASSERT_GT(ink.Count, 0) << "no caption pixel in the form's colour";
    if (c.Measured) {
        const TSize extent = target.TextExtent(L"Fire");
        EXPECT_EQ(target.Font().Size(), 28);
        EXPECT_EQ(target.BrushStyle(), bsClear);
        EXPECT_EQ(scene.Fire->TextWidth(), extent.cx);
        EXPECT_EQ(scene.Fire->TextHeight(), extent.cy);
        EXPECT_GT(extent.cx, 0);
        // Centred on the fire's own bounds, which are smaller than the target's.
        const int left = (TFireScene::FireWidth - extent.cx) / 2, top = (TFireScene::FireHeight - extent.cy) / 2;
        EXPECT_GE(ink.Bounds.left, left);
        EXPECT_GE(ink.Bounds.top, top);
        EXPECT_LE(ink.Bounds.right, left + extent.cx);
        EXPECT_LE(ink.Bounds.bottom, top + extent.cy);
    } else {
        EXPECT_EQ(target.Font().Size(), targetSize);
        EXPECT_EQ(target.BrushStyle(), bsSolid);
        EXPECT_EQ(scene.Fire->TextWidth(), 0);
        EXPECT_EQ(scene.Fire->TextHeight(), 0);
        // Never measured: the caption's top-left corner sits at the middle of the fire.
        EXPECT_GE(ink.Bounds.left, TFireScene::FireWidth / 2);
        EXPECT_GE(ink.Bounds.top, TFireScene::FireHeight / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FireCaption,
                         testing::Values(CaptionCase{"OtherFace", L"Tahoma", true},
                                         CaptionCase{"SameFace", L"Courier New", false}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.Name); });

} // namespace
