// A fire read from a window definition: its settings, its target reference and its completion event.
#include "FireScene.h"

#include "toolkit/ComponentStream.h"
#include "toolkit/FormReader.h"
#include "tools/dfm2bin/DefinitionText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fire's DBM refers to the named component, so each test chooses what it draws into: Image1,
// the fire itself or the form.
std::string Definition(const std::string& target)
{
    return R"(object TestForm: TTestFireForm
  Color = clBlack
  object Fire1: TDVFire
    Left = 10
    Top = 20
    Width = 200
    Height = 150
    Caption = 'Corvantine'
    ColorTab = 183
    DurationMS = -1
    Font.Charset = SYMBOL_CHARSET
    Font.Color = clWhite
    Font.Height = -96
    Font.Name = 'Dark Crystal'
    Font.Style = [fsBold, fsItalic]
    Intensity = 130
    Smooth = 145
    UpsideDown = True
    Priority = tpLower
    OnComplete = Fire1Complete
    DBM = )" + target + R"(
  end
  object Image1: TImage
    Width = 50
    Height = 40
  end
end
)";
}

TEST(FireDefinition, SetsEverySettingAndStartsWhenLoaded)
{
    TTestClock clock;
    TTestFireForm form(nullptr);
    int completions = 0;
    // Counts the completion events the fire raises.
    form.OnFire1Complete = [&](TObject*) { ++completions; };
    LoadForm(form, ParseTextDefinition(Definition("Image1")));
    SYSTEMTIME now;
    GetLocalTime(&now);
    auto* fire = dynamic_cast<TDVFire*>(form.FindComponent("Fire1"));
    ASSERT_NE(fire, nullptr);

    EXPECT_EQ(fire->BoundsRect().left, 10);
    // Top 20 plus height 150.
    EXPECT_EQ(fire->BoundsRect().bottom, 170);
    EXPECT_EQ(fire->Caption(), L"Corvantine");
    EXPECT_EQ(fire->ColorTab(), 183);
    EXPECT_EQ(fire->DurationMS(), -1);
    EXPECT_EQ(fire->Font().Charset(), SYMBOL_CHARSET);
    EXPECT_EQ(fire->Font().Color(), clWhite);
    EXPECT_EQ(fire->Font().Height(), -96);
    EXPECT_EQ(fire->Font().Name(), L"Dark Crystal");
    // The set [fsBold, fsItalic] reads as the two flags together.
    EXPECT_EQ(fire->Font().Style(), fsBold | fsItalic);
    EXPECT_EQ(fire->Intensity(), 130);
    EXPECT_EQ(fire->Smooth(), 145);
    EXPECT_TRUE(fire->UpsideDown());
    EXPECT_EQ(fire->GetPriority(), tpLower);
    EXPECT_EQ(fire->DBM(), form.FindComponent("Image1"));
    // The definition gives the fire no Color; it has the form's clBlack.
    EXPECT_EQ(fire->Color(), clBlack) << "the fire follows its form's colour";

    // Loaded has taken the local time of day, built the table and started the thread at the priority read.
    const double timeOfDay = ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond + now.wMilliseconds / 1000.0) / 86400;
    // StartTime counts days, so a tolerance of 5 / 86400 allows 5 seconds between the load and
    // GetLocalTime.
    EXPECT_NEAR(static_cast<double>(fire->StartTime()), timeOfDay, 5.0 / 86400);
    EXPECT_EQ(HeatColor(fire->Field(), 0), 0x240000u);
    EXPECT_TRUE(fire->Running());
    // tpLower read from the definition shows as THREAD_PRIORITY_BELOW_NORMAL on the thread.
    EXPECT_EQ(GetThreadPriority(fire->ThreadHandle()), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(PumpUntil([&] { return completions > 0; }));
    // The completion event has run exactly once by the time the pump stops.
    EXPECT_EQ(completions, 1);
}

TEST(FireDefinition, DrawsIntoItselfByDefaultAndRefusesATargetThatIsNoImage)
{
    TTestClock clock;
    {
        TTestFireForm form(nullptr);
        LoadForm(form, ParseTextDefinition(Definition("Fire1")));
        const auto* fire = dynamic_cast<TDVFire*>(form.FindComponent("Fire1"));
        // DBM = Fire1 makes the fire its own target.
        EXPECT_EQ(fire->DBM(), fire);
    }
    TTestFireForm form(nullptr);
    // DBM = TestForm names the form, which is not an image, so loading throws EReadError.
    EXPECT_THROW(LoadForm(form, ParseTextDefinition(Definition("TestForm"))), EReadError);
}

TEST(FireDefinition, AFireCreatedOnAFormStartsWithTheFormsBounds)
{
    TTestFireForm form(nullptr);
    form.SetBounds(30, 40, 500, 300);
    // Made on the form without a definition: it takes the form's bounds and draws into itself.
    const TDVFire fire(&form);
    EXPECT_EQ(fire.BoundsRect().left, 30);
    EXPECT_EQ(fire.BoundsRect().top, 40);
    EXPECT_EQ(fire.Width(), 500);
    EXPECT_EQ(fire.Height(), 300);
    EXPECT_EQ(fire.DBM(), &fire);
}

} // namespace
