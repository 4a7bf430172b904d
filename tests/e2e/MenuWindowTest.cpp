// The menu window as a player meets it: its picture in its shape, the cursors and tool tips of the hot spots, dragging.
#include "driver/Pictures.h"
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace e2e {
namespace {

// The menu's size in pixels; (639, 243) below is its last pixel.
constexpr int MenuWidth = 640, MenuHeight = 244;
// The order the hot spots are tried in; the cursor test compares every hand with the first one's,
// Quit's.
const HotSpot* const HotSpots[] = {&Quit, &Play, &Server, &Safe, &Website};
// A point on the grip, well inside the shape and away from every hot spot.
constexpr int GripX = 100, GripY = 140;

// Members are initialised in declaration order: the launcher starts after the folder exists, and
// the window is looked up only once the menu is shown.
class MenuWindow : public testing::Test {
protected:
    XSession x;
    GameFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
    LauncherProcess launcher{folder.Launcher()};
    Rect menu = SkipToMenu(x);
    Window window = x.WaitForWindow(MenuCaption);

    // Uses the menu rectangle taken at setup, which no longer matches the window once it is
    // dragged; the drag test works from the window's current geometry instead.
    void MoveTo(int menuX, int menuY) const { x.MoveMouse(menu.x + menuX, menu.y + menuY); }
    void MoveToCentre(const HotSpot& spot) const { MoveTo(spot.bounds.CentreX(), spot.bounds.CentreY()); }
    void MoveOffTheMenu() const { x.MoveMouse(2, 2); }
    std::vector<Window> Added(const std::vector<Window>& before) const { return AddedWindows(x, before); }
};

TEST_F(MenuWindow, ShowsItsPictureCentredWithTheDesktopOutsideItsShape)
{
    EXPECT_EQ(menu.width, MenuWidth);
    EXPECT_EQ(menu.height, MenuHeight);
    // The menu is centred: a screen 1024 pixels wide would put it at x = (1024 - 640) / 2 = 192.
    EXPECT_EQ(menu.x, (x.Screen().width - MenuWidth) / 2);
    EXPECT_EQ(menu.y, (x.Screen().height - MenuHeight) / 2);

    const Image picture = MenuPicture();
    ASSERT_EQ(picture.width, MenuWidth);
    ASSERT_EQ(picture.height, MenuHeight);
    const std::vector<Rect> shape = x.Shape(window);
    ASSERT_FALSE(shape.empty()) << "the menu is cut to its outline";
    // The mouse is kept off the menu so that no hover changes the grab.
    MoveOffTheMenu();
    Image shown;
    std::vector<std::string> differences;
    // Its result is ignored: after the last grab the differences are reported below, and the
    // picture is saved whether it matched or not.
    WaitFor(
        [&] {
            shown = x.Grab(menu);
            differences = MenuDifferences(shown, picture, shape);
            return differences.empty();
        });
    // Saved before the checks, so the artifact exists when they fail.
    shown.Save((BuildPaths::Get().artifacts / "menu.png").string());
    EXPECT_EQ(differences.size(), 0u) << "first: " << (differences.empty() ? "" : differences.front());
    for (const auto& [px, py] : {std::pair{0, 0}, {639, 0}, {0, 243}, {639, 243}, {197, 138}, {298, 72}})
        EXPECT_EQ(shown.At(px, py), XSession::Desktop) << "(" << px << ", " << py << ") lies outside the shape";
}

TEST_F(MenuWindow, TheHandShowsOverEachHotSpotAndTheDefaultCursorOverTheBackground)
{
    MoveTo(GripX, GripY);
    // The cursor over the background is taken as the baseline only after the mouse has rested.
    Sleep(500ms);
    const std::string background = x.CursorFingerprint();
    ASSERT_FALSE(background.empty());
    std::string hand;
    for (const HotSpot* spot : HotSpots) {
        MoveToCentre(*spot);
        EXPECT_TRUE(WaitFor([&] { return x.CursorFingerprint() != background; })) << spot->name;
        // The first hot spot's cursor becomes the hand every later one must match.
        if (hand.empty())
            hand = x.CursorFingerprint();
        EXPECT_EQ(x.CursorFingerprint(), hand) << spot->name << " shows the same hand as " << HotSpots[0]->name;
        // Going back to the grip checks that the cursor reverts and starts the next spot from the
        // background cursor.
        MoveTo(GripX, GripY);
        EXPECT_TRUE(WaitFor([&] { return x.CursorFingerprint() == background; }))
            << "back on the background from " << spot->name;
    }
}

TEST_F(MenuWindow, AToolTipAppearsAfterAPauseOverEachHotSpotAndNoneOverTheBackground)
{
    MoveOffTheMenu();
    Sleep(500ms);
    // The windows mapped before any tip; Added then yields only tips.
    const std::vector<Window> before = x.MappedTopLevels();
    struct Tip {
        size_t length;
        int width;
    };
    std::vector<Tip> tips;
    for (const HotSpot* spot : HotSpots) {
        MoveOffTheMenu();
        // The previous tip must be gone, or two windows would be counted.
        ASSERT_TRUE(WaitFor([&] { return Added(before).empty(); })) << "the last tip went away";
        MoveToCentre(*spot);
        std::vector<Window> added;
        EXPECT_TRUE(WaitFor([&] { return (added = Added(before)).size() == 1; })) << spot->name;
        // The failed expectation above is enough; there is no single tip to measure.
        if (added.size() != 1)
            continue;
        const Rect tip = x.Geometry(added[0]);
        const size_t length = std::strlen(spot->hint);
        // A tip spans 4 to 9 pixels a character plus 20; a 20-character hint allows 80 to 200
        // pixels.
        EXPECT_GE(tip.width, static_cast<int>(4 * length)) << spot->name;
        EXPECT_LE(tip.width, static_cast<int>(9 * length + 20)) << spot->name;
        EXPECT_GE(tip.height, 12) << spot->name;
        EXPECT_LE(tip.height, 40) << spot->name;
        tips.push_back({length, tip.width});
    }
    // The tip grows with its text: a hint longer by a few words makes a wider tip.
    for (const Tip& shorter : tips)
        for (const Tip& longer : tips)
            if (longer.length >= shorter.length + 8) {
                // Only pairs whose hints differ by at least 8 characters are compared, so small
                // width rounding cannot fail it.
                EXPECT_GT(longer.width, shorter.width)
                    << longer.length << " against " << shorter.length << " characters";
            }

    MoveOffTheMenu();
    ASSERT_TRUE(WaitFor([&] { return Added(before).empty(); }));
    MoveTo(GripX, GripY);
    // Three seconds over the grip is longer than the pause after which the hot spots showed their
    // tips.
    Sleep(3s);
    EXPECT_TRUE(Added(before).empty()) << "no tip over the background";
}

TEST_F(MenuWindow, OnlyTheLeftButtonDragsItFromAnywhereAndADragStartsNoCommand)
{
    struct Drag {
        const char* what;
        int fromX, fromY;
        unsigned button;  // 0: none held
        int byX, byY;     // where the mouse goes, in steps, after the step that starts the drag
        bool moves;
    };
    const Drag drags[] = {
        {"left button on the background", GripX, GripY, 1, 120, 60, true},
        {"left button on imgPlay", Play.bounds.CentreX(), Play.bounds.CentreY(), 1, -100, -80, true},
        {"right button on imgPlay", Play.bounds.CentreX(), Play.bounds.CentreY(), 3, 90, 50, false},
        {"middle button on the background", GripX, GripY, 2, -90, 50, false},
        {"no button on the background", GripX, GripY, 0, 80, -40, false},
    };
    constexpr int Steps = 4;
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.what);
        // Taken anew for each case, since an earlier case may have moved the window.
        const Rect start = x.Geometry(window);
        const int fromX = start.x + drag.fromX, fromY = start.y + drag.fromY;
        // The first step starts the drag; the window follows every step after it.
        const int firstX = fromX + 4, firstY = fromY + 3;
        if (drag.button == 1) {
            // Left drags go through StartDrag; the others press and move by hand with pauses.
            StartDrag(x, fromX, fromY, firstX - fromX, firstY - fromY);
        } else {
            x.MoveMouse(fromX, fromY);
            Sleep(300ms);
            if (drag.button)
                x.Press(drag.button);
            Sleep(300ms);
            x.MoveMouse(firstX, firstY);
            Sleep(500ms);
        }
        for (int step = 1; step <= Steps; ++step) {
            // Integer fractions of the way: byX 120 gives 30, 60, 90, 120, and byX -90 gives -22,
            // -45, -67, -90, since division truncates toward zero.
            const int dx = drag.byX * step / Steps, dy = drag.byY * step / Steps;
            x.MoveMouse(firstX + dx, firstY + dy);
            // The window follows the pointer's travel since the first step, not since the press.
            const int expectedX = drag.moves ? start.x + dx : start.x, expectedY = drag.moves ? start.y + dy : start.y;
            if (!drag.moves)
                Sleep(200ms);
            EXPECT_TRUE(WaitFor(
                [&] {
                    const Rect now = x.Geometry(window);
                    return now.x == expectedX && now.y == expectedY;
                }))
                << "step " << step << ": at " << x.Geometry(window).x << ", " << x.Geometry(window).y
                << " instead of " << expectedX << ", " << expectedY;
        }
        if (drag.button)
            x.Release(drag.button);
        // Once the button is up the window stays where it is.
        const Rect end = x.Geometry(window);
        Sleep(200ms);
        // A move after the release must leave the window where the drag ended.
        x.MoveMouse(firstX + drag.byX + 15, firstY + drag.byY + 10);
        Sleep(500ms);
        const Rect after = x.Geometry(window);
        EXPECT_EQ(after.x, end.x);
        EXPECT_EQ(after.y, end.y);
        EXPECT_EQ(after.width, MenuWidth);
        EXPECT_EQ(after.height, MenuHeight);
    }
    Sleep(1s);
    EXPECT_TRUE(launcher.Running());
    // The left-button drag began on imgPlay, so a click there would have started the game.
    EXPECT_TRUE(folder.GameStarts().empty()) << "the drag from imgPlay started the game";
    EXPECT_TRUE(x.FindWindow(MenuCaption).has_value());
}

TEST_F(MenuWindow, ClosingItWhileItIsDraggedStillEndsTheLauncher)
{
    StartDrag(x, menu.x + GripX, menu.y + GripY, 4, 3);
    MoveTo(GripX + 34, GripY + 23);
    // The pointer is 30, 20 past the first step of (4, 3), so the dragged window has moved 30
    // pixels right.
    ASSERT_TRUE(WaitFor([&] { return x.Geometry(window).x == menu.x + 30; })) << "the drag is on";
    x.SendCloseRequest(window);
    Sleep(500ms);
    // The button is released only after the close request, while the drag is still on.
    x.Release(1);
    EXPECT_EQ(launcher.Wait(), 0);
}

} // namespace
} // namespace e2e
