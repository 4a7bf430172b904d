// After a player has moved a window, the first click on the menu does what it says: the mouse is the launcher's
// again once the move has ended, whoever ran it (the window manager, or Wine on a bare display).
#include "driver/Screens.h"

#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// A point on the menu's grip and one on the logo's fire, away from every hot spot and from the caption.
constexpr int MenuGripX = 100, MenuGripY = 140;
constexpr int LogoFireX = 60, LogoFireY = 273;
constexpr int ByX = 60, ByY = 40;

// The window follows the mouse from the step after the one that started the drag.
bool Moved(const Rect& before, const Rect& after)
{
    return after.x > before.x + ByX / 2 && after.x <= before.x + ByX && after.y > before.y + ByY / 2 &&
           after.y <= before.y + ByY;
}

enum class Way { DoubleClick, HandOver };

struct Case {
    const HotSpot* spot;
    std::string_view command;  // empty: nothing is started
};

class MenuDrag : public testing::Test {
protected:
    XSession x;

    // Clicks the spot once on the menu at `menu` and checks that the launcher did what the spot says, at once.
    void ClickOnceAndCheck(const GameFolder& folder, LauncherProcess& launcher, const Rect& menu, const Case& c)
    {
        ClickHotSpot(x, menu, *c.spot);
        if (c.spot == &Server)
            DismissNotice(x, false);
        EXPECT_EQ(launcher.Wait(), 0) << "the launcher ends after one click";
        if (c.command.empty()) {
            Sleep(500ms);
            EXPECT_TRUE(folder.GameStarts().empty());
            return;
        }
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
        EXPECT_EQ(folder.GameStarts(), GameStart(folder, c.command));
    }

    // The menu once its picture is on screen, ready for a player's click.
    Rect MenuShown() const { return x.Geometry(WaitForMenu(x)); }
};

TEST_F(MenuDrag, TheFirstClickAfterDraggingTheMenuWorks)
{
    struct MenuCase {
        Way way;  // how the menu came: the double-click's second release lands on it, or the fire ended
        Case click;
    };
    const MenuCase cases[] = {
        {Way::DoubleClick, {&Quit, {}}},
        {Way::DoubleClick, {&Play, PlayCommand}},
        {Way::DoubleClick, {&Safe, SafeCommand}},
        {Way::DoubleClick, {&Server, ServerCommandPrefix}},
        {Way::HandOver, {&Quit, {}}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.click.spot->name);
        SCOPED_TRACE(c.way == Way::DoubleClick ? "after a double-click" : "after the hand-over");
        GameFolder folder(std::string(c.way == Way::DoubleClick ? "double-click-" : "hand-over-") + "menu-then-" +
                          c.click.spot->name);
        LauncherProcess launcher(folder.Launcher());
        const Rect before = c.way == Way::DoubleClick ? SkipToMenu(x) : MenuShown();
        const Window window = x.WaitForWindow(MenuCaption);
        Drag(x, before.x + MenuGripX, before.y + MenuGripY, ByX, ByY);
        Rect after;
        EXPECT_TRUE(WaitFor([&] { return Moved(before, after = x.Geometry(window)); }))
            << "the menu was dragged from " << before.x << ", " << before.y << " to " << after.x << ", " << after.y;
        Sleep(500ms);
        ClickOnceAndCheck(folder, launcher, x.Geometry(window), c.click);
    }
}

TEST_F(MenuDrag, ASecondPressWithinTheDoubleClickTimeDragsTheMenuToo)
{
    GameFolder folder("double-press-drag");
    LauncherProcess launcher(folder.Launcher());
    const Rect before = SkipToMenu(x);
    const Window window = x.WaitForWindow(MenuCaption);
    // A click, then at once a press held and moved: the system takes the two presses for a double-click.
    x.Click(before.x + MenuGripX, before.y + MenuGripY);
    Drag(x, before.x + MenuGripX, before.y + MenuGripY, ByX, ByY);
    Rect after;
    EXPECT_TRUE(WaitFor([&] { return Moved(before, after = x.Geometry(window)); }))
        << "the menu was dragged from " << before.x << ", " << before.y << " to " << after.x << ", " << after.y;
    EXPECT_TRUE(launcher.Running());
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST_F(MenuDrag, TheFirstClickAfterDraggingTheLogoWorks)
{
    struct LogoCase {
        Way way;
        Case click;
    };
    const LogoCase cases[] = {
        {Way::DoubleClick, {&Play, PlayCommand}},
        {Way::HandOver, {&Quit, {}}},
    };
    for (const LogoCase& c : cases) {
        SCOPED_TRACE(c.click.spot->name);
        GameFolder folder(std::string("logo-then-") + c.click.spot->name);
        LauncherProcess launcher(folder.Launcher());
        const Window logo = WaitForLogo(x);
        const Rect before = x.Geometry(logo);
        Drag(x, before.x + LogoFireX, before.y + LogoFireY, ByX, ByY);
        Rect after;
        EXPECT_TRUE(WaitFor([&] { return Moved(before, after = x.Geometry(logo)); }))
            << "the logo was dragged from " << before.x << ", " << before.y << " to " << after.x << ", " << after.y;
        if (c.way == Way::DoubleClick) {
            // On the flame, where the menu comes up: the second release may land on the new menu.
            Sleep(300ms);
            x.DoubleClick(after.CentreX() - 14, after.CentreY() - 30);
        }
        const Rect menu = MenuShown();
        // Presses within the double-click time of the one that skipped the logo still belong to the logo.
        if (c.way == Way::DoubleClick)
            Sleep(HandOverQuietTime);
        ClickOnceAndCheck(folder, launcher, menu, c.click);
    }
}

} // namespace
} // namespace e2e
