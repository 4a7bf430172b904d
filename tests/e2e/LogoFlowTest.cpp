// The way from the logo to the menu, and the ways out of the logo.
#include "driver/Screens.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using Seconds = std::chrono::duration<double>;

TEST(LogoFlow, TheLogoHandsOverToTheMenuAfterItsDuration)
{
    XSession x;
    GameFolder folder("timed");
    LauncherProcess launcher(folder.Launcher());
    const Window logo = x.WaitForWindow(LogoCaption);
    const auto logoShown = Clock::now();
    const Rect bounds = x.Geometry(logo);
    EXPECT_EQ(bounds.width, 635);
    EXPECT_EQ(bounds.height, 549);
    EXPECT_EQ(bounds.x, (x.Screen().width - 635) / 2);
    EXPECT_EQ(bounds.y, (x.Screen().height - 549) / 2);
    EXPECT_EQ(x.Outline(logo), bounds) << "the borderless logo is framed";

    const Window menu = x.WaitForWindow(MenuCaption, 15s);
    const double burnt = Seconds(Clock::now() - logoShown).count();
    // The fire's clock starts a moment before the logo is shown, and ends after more than 6.48 s.
    EXPECT_GT(Seconds(Clock::now() - launcher.Started()).count(), 6.48);
    EXPECT_GT(burnt, 6.0);
    EXPECT_LT(burnt, 8.0);
    EXPECT_FALSE(x.FindWindow(LogoCaption)) << "the logo is hidden as the menu appears";
    EXPECT_EQ(x.Outline(menu), x.Geometry(menu)) << "the borderless menu is framed";
    Sleep(2s);
    EXPECT_EQ(x.WindowsNamed(MenuCaption).size(), 1u);
    EXPECT_TRUE(launcher.Running());
}

TEST(LogoFlow, ADoubleClickBringsTheMenuAtOnceAndOnlyOnce)
{
    XSession x;
    GameFolder folder("double-click");
    LauncherProcess launcher(folder.Launcher());
    const Rect logo = x.Geometry(x.WaitForWindow(LogoCaption));
    Sleep(500ms);
    const auto clicked = Clock::now();
    x.DoubleClick(logo.CentreX(), logo.CentreY());
    x.WaitForWindow(MenuCaption, 5s);
    EXPECT_LT(Seconds(Clock::now() - clicked).count(), 2.0);
    EXPECT_FALSE(x.FindWindow(LogoCaption));
    Sleep(9s);  // past the fire's duration: no completion follows
    EXPECT_EQ(x.WindowsNamed(MenuCaption).size(), 1u);
    EXPECT_TRUE(launcher.Running());
}

TEST(LogoFlow, ClosingTheLogoEndsWithoutAMenu)
{
    XSession x;
    GameFolder folder("close-logo");
    LauncherProcess launcher(folder.Launcher());
    const Window logo = x.WaitForWindow(LogoCaption);
    Sleep(1s);
    x.SendCloseRequest(logo);
    EXPECT_EQ(launcher.Wait(10s), 0);
    EXPECT_FALSE(x.FindWindow(MenuCaption));
}

TEST(LogoFlow, ClosingTheMenuEndsTheLauncher)
{
    XSession x;
    GameFolder folder("close-menu");
    LauncherProcess launcher(folder.Launcher());
    SkipToMenu(x);
    x.SendCloseRequest(x.WaitForWindow(MenuCaption));
    EXPECT_EQ(launcher.Wait(10s), 0);
    EXPECT_TRUE(folder.GameStarts().empty());
}

} // namespace
} // namespace e2e
