// How a form paints on screen: through the private DC of its window class, validating its area itself, so that an
// invalidation brings one paint, and that paint gives the invalidated area the picture of the moment.
#include "TestForms.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Fills itself with the colour the test sets and counts its paints.
class TColourControl : public TControl {
public:
    using TControl::TControl;
    void Paint() override
    {
        ++Paints;
        PaintCanvas()->SetBrushColor(Colour);
        PaintCanvas()->FillRect({0, 0, Width(), Height()});
    }
    TColor Colour = clBlack;
    int Paints = 0;
};

// Takes messages off the queue until it is empty; a window that never validates keeps it filled, so the count is
// capped.
void PumpUntilQuiet()
{
    MSG message;
    for (int taken = 0; taken < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++taken) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Messages sent to one window while the object lives.
class TSentMessages {
public:
    explicit TSentMessages(HWND window) : FHook(SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId()))
    {
        Window = window;
        Seen.clear();
    }
    int Count(UINT message) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), message)); }

private:
    static inline HWND Window = nullptr;
    static inline std::vector<UINT> Seen;
    THook FHook;

    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == Window)
            Seen.push_back(sent->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

class FormPaint : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
    static constexpr int Width = 120, Height = 80;
    static constexpr COLORREF Red = RGB(0xFF, 0, 0), Blue = RGB(0, 0, 0xFF);

    // Neither is owned: the control goes before its form, and the application's end leaves both alone.
    TBareForm form{nullptr, Width, Height};
    TColourControl control{nullptr};

    void SetUp() override
    {
        control.SetParent(&form);
        control.SetBounds(0, 0, Width, Height);
        form.Show();
        PumpUntilQuiet();
    }
};

TEST_F(FormPaint, AnInvalidationBringsOnePaintThroughThePrivateDcAndNothingIsLeftToPaint)
{
    EXPECT_TRUE(GetClassLongPtrW(form.Handle(), GCL_STYLE) & CS_OWNDC);
    EXPECT_TRUE(GetClassLongPtrW(form.Handle(), GCL_STYLE) & CS_DBLCLKS);
    for (int round = 1; round <= 3; ++round) {
        control.Paints = 0;
        InvalidateRect(form.Handle(), nullptr, FALSE);
        PumpUntilQuiet();
        EXPECT_EQ(control.Paints, 1) << "round " << round;
        EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE)) << "round " << round;
        EXPECT_EQ(HIWORD(GetQueueStatus(QS_PAINT)), 0) << "round " << round;
    }
}

struct AreaCase {
    const char* Name;
    std::vector<RECT> Invalidated;  // none: the whole window
    RECT Bounds;  // what the invalidated rectangles span
};

TEST_F(FormPaint, AnInvalidatedAreaTakesThePictureOfTheMomentAndTheRestKeepsItsOwn)
{
    const AreaCase cases[] = {
        {"the whole window", {}, {0, 0, Width, Height}},
        {"one rectangle", {{20, 10, 60, 40}}, {20, 10, 60, 40}},
        {"two rectangles apart", {{5, 5, 15, 15}, {90, 60, 110, 75}}, {5, 5, 110, 75}},
    };
    for (const AreaCase& c : cases) {
        control.Colour = static_cast<TColor>(Red);
        InvalidateRect(form.Handle(), nullptr, FALSE);
        PumpUntilQuiet();

        // A new colour without an invalidation of its own: only what the test invalidates shows it.
        control.Colour = static_cast<TColor>(Blue);
        if (c.Invalidated.empty())
            InvalidateRect(form.Handle(), nullptr, FALSE);
        for (const RECT& rect : c.Invalidated)
            InvalidateRect(form.Handle(), &rect, FALSE);
        PumpUntilQuiet();

        const TWindowDC screen(form.Handle());
        int wrong = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const POINT point{x, y};
                bool invalidated = c.Invalidated.empty();
                for (const RECT& rect : c.Invalidated)
                    invalidated = invalidated || PtInRect(&rect, point);
                const COLORREF pixel = GetPixel(screen.Get(), x, y);
                // Between the rectangles the paint may bring either picture.
                const bool right = invalidated ? pixel == Blue
                                               : pixel == Red || (pixel == Blue && PtInRect(&c.Bounds, point));
                if (!right && wrong++ == 0)
                    ADD_FAILURE() << c.Name << ": pixel " << x << ", " << y << " is " << std::hex << pixel;
            }
        }
        EXPECT_EQ(wrong, 0) << c.Name;
    }
}

// Each erase, and each frame that the default handling draws, makes Wine rebuild a shaped window's visible region:
// a borderless form shows without them and leaves all to its paint, while a form with a caption keeps its frame.
TEST(FormShow, ABorderlessFormShowsWithoutAnEraseAndAFormWithACaptionKeepsItsFrame)
{
    Application->Initialize();
    for (const TBorderStyle border : {bsNone, bsSingle}) {
        TBareForm form(nullptr, 120, 80, border);
        TColourControl control(nullptr);
        control.SetParent(&form);
        control.SetBounds(0, 0, 120, 80);
        const TSentMessages sent(form.Handle());
        form.Show();
        PumpUntilQuiet();
        EXPECT_GE(control.Paints, 1) << "border style " << border;
        if (border == bsNone)
            EXPECT_EQ(sent.Count(WM_ERASEBKGND), 0) << "the show erased the window before its paint";
        else
            EXPECT_GE(sent.Count(WM_NCPAINT), 1) << "the frame was never painted";
        form.Hide();
    }
}

} // namespace
