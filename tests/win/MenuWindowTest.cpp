// The menu window built from its embedded definition: creation, painting, the focus cue, tool tips and the re-layout
// rule.
#include "BoxWatcher.h"
#include "TestForms.h"
#include "ToolTipWindows.h"

#include "toolkit/Application.h"
#include "toolkit/Handles.h"
#include "windows/DV_MENU16.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Background is the picture's transparent colour and Olive is what must show in its place; Cue is
// the colour of the focus band.
constexpr COLORREF Background = RGB(128, 64, 0), Olive = RGB(128, 128, 0), Cue = RGB(0, 255, 255);
constexpr int CueWidth = 2;

// Left, top, width and height, as the definition gives them.
struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

// Turns right and bottom into width and height: {24, 204, 78, 233} becomes 24, 204, 54 x 29.
Bounds BoundsOf(const RECT& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The member pointer picks the same image on whichever menu is current; a null Hint marks the
// background, which has no tool.
struct Placement {
    TImage* TfrmMenu::*Image;
    const char* Name;
    Bounds Definition;
    const wchar_t* Hint;
};

// Tests reach entries by index, with 2 for Play and 4 for Safe, so the order must stay as it is.
const Placement Images[] = {
    {&TfrmMenu::imgBackground, "imgBackground", {0, 0, 640, 244}, nullptr},
    {&TfrmMenu::imgQuit, "imgQuit", {24, 204, 54, 29}, L"Get out of Dodge!"},
    {&TfrmMenu::imgPlay, "imgPlay", {208, 20, 79, 61}, L"Journey back to the  Dustvale"},
    {&TfrmMenu::imgServer, "imgServer", {423, 7, 203, 28}, L"Start your own Dustvale server"},
    {&TfrmMenu::imgSafe, "imgSafe", {310, 13, 94, 29}, L"Put that safety on!"},
    {&TfrmMenu::imgWebsite, "imgWebsite", {381, 88, 258, 155}, L"Visit The Dustvale online"},
};

// A 32-bit top-down bitmap in a memory context, to paint into and read back.
class Surface {
public:
    // Members start in the order they are declared. FBits starts as nullptr before FBitmap's
    // initializer fills it, and FSelection comes last because it needs the DC and the bitmap.
    Surface(int width, int height)
        : FWidth(width), FBitmap(CreateTopDownDib(width, height, &FBits)), FDc(CreateCompatibleDC(nullptr)),
          FSelection(FDc.Get(), FBitmap.Get())
    {
    }

    HDC Dc() const { return FDc.Get(); }
    // GdiFlush makes pending drawing reach the bits before they are read. The 32-bit value is
    // 0x00RRGGBB, so 0x00804000 gives RGB(128, 64, 0), which is Background.
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const uint32_t pixel = FBits[static_cast<size_t>(y) * FWidth + x];
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }

private:
    int FWidth;
    const uint32_t* FBits = nullptr;
    TGdiObject<HBITMAP> FBitmap;
    TMemoryDC FDc;
    TSelection FSelection;

    static HBITMAP CreateTopDownDib(int width, int height, const uint32_t** pixels)
    {
        BITMAPINFO info{};
        // A negative height makes row 0 the top row, which matches the y * width indexing in At.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        *pixels = static_cast<const uint32_t*>(bits);
        return bitmap;
    }
};

fs::path TestProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// Kept at namespace scope so the captureless lambda handed to SetScreenResolutionSource can read
// it.
std::pair<int, int> injectedResolution;

class MenuWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->Initialize();
        Application->SetTitle(L"The-Dustvale 1.6");
    }
    void TearDown() override
    {
        // The injected resolution is removed so later tests see the real one.
        SetScreenResolutionSource(nullptr);
        menu.reset();
        EXPECT_TRUE(boxes.Seen().empty()) << "an error was reported";
    }
    void CreateMenu()
    {
        menu = std::make_unique<TfrmMenu>(nullptr);
        menu->InitializeFromDefinition();
    }
    TImage* ImageOf(const Placement& placement) const { return menu.get()->*placement.Image; }
    Bounds Placed(const Placement& placement) const { return BoundsOf(ImageOf(placement)->BoundsRect()); }

    BoxWatcher boxes;
    std::unique_ptr<TfrmMenu> menu;
};

TEST_F(MenuWindow, CreationMakesTheLauncherFolderCurrentAndShapesTheHiddenWindow)
{
    SetCurrentDirectoryW(fs::temp_directory_path().c_str());
    // The current folder is moved elsewhere first, so a match after creation proves that creation
    // changed it.
    ASSERT_FALSE(fs::equivalent(fs::current_path(), TestProgramFolder()));
    CreateMenu();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), TestProgramFolder())) << fs::current_path();

    EXPECT_FALSE(IsWindowVisible(menu->Handle()));
    RECT window;
    GetWindowRect(menu->Handle(), &window);
    EXPECT_EQ(window.right - window.left, 640);
    EXPECT_EQ(window.bottom - window.top, 244);
    EXPECT_NE(MenuRegion, nullptr);
    const TGdiObject<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
    // COMPLEXREGION means the shape is more than one rectangle.
    EXPECT_EQ(GetWindowRgn(menu->Handle(), shape.Get()), COMPLEXREGION);
    for (const Placement& placement : Images)
        EXPECT_EQ(Placed(placement), placement.Definition) << placement.Name;
}

TEST_F(MenuWindow, PaintingLeavesOutThePictureBackgroundSoTheWindowColourShows)
{
    CreateMenu();
    // Background-coloured pixels inside the shape: a block on the grip and one pixel on the barrel's label.
    TBitmap& picture = *menu->imgBackground->Picture().Bitmap();
    const RECT block{70, 170, 95, 195};
    const POINT single{500, 20};
    const TGdiObject<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
    GetWindowRgn(menu->Handle(), shape.Get());
    const TGdiObject<HRGN> outside(CreateRectRgnIndirect(&block));
    CombineRgn(outside.Get(), outside.Get(), shape.Get(), RGN_DIFF);
    RECT box;
    // The block and the pixel are first checked to lie inside the window's shape, so they are
    // pixels the window shows.
    EXPECT_EQ(GetRgnBox(outside.Get(), &box), NULLREGION) << "the block lies inside the shape";
    EXPECT_TRUE(PtInRegion(shape.Get(), single.x, single.y));
    picture.Canvas().SetBrushStyle(bsSolid);
    picture.Canvas().SetBrushColor(static_cast<TColor>(Background));
    picture.Canvas().FillRect(block);
    SetPixelV(picture.Canvas().Handle(), single.x, single.y, Background);
    // Painting skips only pixels of the transparent colour, so that colour must be Background.
    ASSERT_EQ(ColorToRGB(picture.TransparentColor()), Background);

    Surface original(640, 244), painted(640, 244);
    // A copy of the picture taken before painting is what each painted pixel is judged against.
    BitBlt(original.Dc(), 0, 0, 640, 244, picture.Canvas().Handle(), 0, 0, SRCCOPY);
    SendMessageW(menu->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc()), PRF_CLIENT);

    int differences = 0;
    for (int y = 0; y < 244; ++y) {
        for (int x = 0; x < 640; ++x) {
            const COLORREF source = original.At(x, y);
            // Every Background pixel must come out Olive and every other pixel must stay as it
            // was; (80, 180) falls inside the 70..95 by 170..195 block.
            const COLORREF expected = source == Background ? Olive : source;
            // Only the first ten mismatches are reported, but all of them are counted.
            if (painted.At(x, y) != expected && ++differences <= 10)
                ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << painted.At(x, y) << " instead of "
                              << expected;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(painted.At(single.x, single.y), Olive);
    EXPECT_EQ(painted.At(80, 180), Olive);
}

// Whether (x, y) lies on the band just inside the rectangle's edges where the focus cue is drawn.
bool OnCueBand(const Bounds& b, int x, int y)
{
    // For Play at 208, 20, 79 x 61, the band covers columns 208-209 and 285-286 and rows 20-21 and
    // 79-80.
    const bool inside = x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
    return inside && (x < b.left + CueWidth || x >= b.left + b.width - CueWidth || y < b.top + CueWidth ||
                      y >= b.top + b.height - CueWidth);
}

TEST_F(MenuWindow, TheFocusCueShowsOnlyOnceAKeyIsUsedAndGoesWithTheMouse)
{
    CreateMenu();
    const HWND window = menu->Handle();
    Surface untouched(640, 244);
    // A painting without any cue, to compare every later step against.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(untouched.Dc()), PRF_CLIENT);
    // A point of the grip, away from where the mouse is: a move there is a real one.
    POINT grip{100, 140}, cursor;
    ClientToScreen(window, &grip);
    GetCursorPos(&cursor);
    // The check uses screen coordinates, but the message carries client ones; x moves to 101 when
    // the cursor already sits on the grip.
    const LPARAM gripPoint = MAKELPARAM(grip.x == cursor.x && grip.y == cursor.y ? 101 : 100, 140);

    struct Step {
        const char* what;
        std::function<void()> act;
        const Placement* cueOn;
        // Defaults to false; only Escape ends the launcher.
        bool ends = false;  // the launcher is asked to end
    };
    const Placement &play = Images[2], &safe = Images[4];
    // Steps build on one another. Tab shows the cue on Play, the mouse hides it, a second Tab
    // moves it to Safe, and the click hides it again.
    const Step steps[] = {
        {"nothing yet", [] {}, nullptr},
        {"Tab", [&] { SendKey(window, VK_TAB); }, &play},
        {"the mouse moves", [&] { SendMessageW(window, WM_MOUSEMOVE, 0, gripPoint); }, nullptr},
        {"Tab again", [&] { SendKey(window, VK_TAB); }, &safe},
        {"a click on the grip", [&] { SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, gripPoint);
                                      SendMessageW(window, WM_LBUTTONUP, 0, gripPoint); }, nullptr},
        // Space with the cue hidden brings it back and starts nothing.
        {"Space", [&] { SendKey(window, VK_SPACE); }, &safe},
        {"Escape", [&] { SendKey(window, VK_ESCAPE); }, &safe, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // UISF_HIDEFOCUS must be set exactly when no cue is expected.
        EXPECT_EQ(SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, step.cueOn ? 0 : UISF_HIDEFOCUS);
        EXPECT_EQ(Application->Terminated(), step.ends);
        Surface painted(640, 244);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc()), PRF_CLIENT);
        int differences = 0;
        for (int y = 0; y < 244; ++y)
            for (int x = 0; x < 640; ++x) {
                const COLORREF expected =
                    step.cueOn && OnCueBand(step.cueOn->Definition, x, y) ? Cue : untouched.At(x, y);
                // Only the first five mismatches are reported.
                if (painted.At(x, y) != expected && ++differences <= 5)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << painted.At(x, y)
                                  << " instead of " << expected;
            }
        EXPECT_EQ(differences, 0);
    }
    Application->Run();  // takes Escape's end request back for the next tests
}

TEST_F(MenuWindow, EachHotSpotHasItsHintInTheWindowsToolTip)
{
    CreateMenu();
    // Tool tips are looked for only after the pointer has come over the menu.
    PointerComesOver(menu->Handle());
    const std::vector<HWND> tips = OwnedToolTips(menu->Handle());
    ASSERT_EQ(tips.size(), 1u);
    const HWND tip = tips[0];
    const LONG style = GetWindowLongW(tip, GWL_STYLE);
    EXPECT_TRUE(style & TTS_ALWAYSTIP) << "tips show while the menu is not the active window";
    EXPECT_TRUE(style & TTS_NOPREFIX) << "the texts stand as they are";

    const std::vector<ToolTipTool> tools = ToolsOf(tip);
    // The list from ToolsOf must match the tip's own count, so no tool is missed.
    EXPECT_EQ(static_cast<int>(tools.size()), SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)) << "every tool is listed";
    EXPECT_EQ(tools.size(), 5u) << "one tool per hot spot, none for the background";
    for (const ToolTipTool& tool : tools)
        EXPECT_EQ(tool.window, menu->Handle());
    for (const Placement& placement : Images) {
        if (!placement.Hint)
            continue;
        const auto tool = std::ranges::find_if(
            tools, [&](const ToolTipTool& t) { return BoundsOf(t.rect) == placement.Definition; });
        ASSERT_NE(tool, tools.end()) << placement.Name << " has no tool";
        EXPECT_EQ(tool->text, placement.Hint) << placement.Name;
    }
}

TEST_F(MenuWindow, TabShowsPlaysHintBeforeThePointerHasComeOverTheMenu)
{
    CreateMenu();
    menu->Show();
    const HWND window = menu->Handle();
    ASSERT_EQ(GetFocus(), window);
    ASSERT_TRUE(OwnedToolTips(window).empty()) << "no hint wanted yet";

    // The first Tab focuses Play, so its hint must be showing without any pointer movement.
    SendKey(window, VK_TAB);
    const std::vector<HWND> tips = OwnedToolTips(window);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(tips[0]));
    const std::vector<ToolTipTool> tools = ToolsOf(tips[0]);
    EXPECT_TRUE(std::ranges::any_of(tools, [](const ToolTipTool& tool) { return tool.text == Images[2].Hint; }))
        << "Play's hint";
    menu->Hide();
}

TEST_F(MenuWindow, FormCreatePutsEveryImageBackUnlessTheScreenHas96PixelsPerInch)
{
    CreateMenu();
    struct Case {
        int vertical, horizontal;
        bool putBack;
    };
    // Only 96 x 96 leaves the images where they are; any other pair puts them back, even one with
    // a single axis at 96.
    const Case cases[] = {{96, 96, false}, {120, 120, true}, {96, 120, true},
                          {120, 96, true}, {72, 72, true},   {144, 96, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " x " << c.horizontal << " pixels per inch");
        injectedResolution = {c.vertical, c.horizontal};
        SetScreenResolutionSource([] { return injectedResolution; });
        // Moves each image by 7, 5 and shrinks it to 3 x 2 so a put-back is plain to see; Quit at
        // 24, 204 becomes 31, 209, 3 x 2.
        const auto movedAway = [](const Bounds& b) { return Bounds{b.left + 7, b.top + 5, 3, 2}; };
        for (const Placement& placement : Images) {
            const Bounds moved = movedAway(placement.Definition);
            ImageOf(placement)->SetBounds(moved.left, moved.top, moved.width, moved.height);
        }
        // FormCreate is called again on the same menu, and each case moves the images first.
        menu->FormCreate(menu.get());
        for (const Placement& placement : Images)
            EXPECT_EQ(Placed(placement), c.putBack ? placement.Definition : movedAway(placement.Definition))
                << placement.Name;
    }
}

} // namespace
