// The way from the logo to the menu, the ways out of the logo and the menu, and the keys of both.
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {
namespace {

using Seconds = std::chrono::duration<double>;

// The fire ends by itself no sooner than this after its first frame; a menu that comes sooner came from the player.
constexpr double FireSeconds = 6.0;

// Keys are taken by the window that has the focus; under a window manager, once it has given it.
void PressOn(const XSession& x, Window window, const std::string& key, const std::vector<std::string>& modifiers = {})
{
    x.Focus(window);
    Sleep(200ms);
    x.Key(key, modifiers);
}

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

    const Window menu = x.WaitForWindow(MenuCaption);
    const double burnt = Seconds(Clock::now() - logoShown).count();
    // The fire's clock starts a moment before the logo is shown, and ends after more than 6.48 s; how much later the
    // menu comes depends on the machine's load, which is for the benchmark to measure.
    EXPECT_GT(Seconds(Clock::now() - launcher.Started()).count(), 6.48);
    EXPECT_GT(burnt, FireSeconds);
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
    const Rect logo = x.Geometry(WaitForLogo(x));
    const auto fireSeen = Clock::now();
    x.DoubleClick(logo.CentreX(), logo.CentreY());
    x.WaitForWindow(MenuCaption);
    EXPECT_LT(Seconds(Clock::now() - fireSeen).count(), FireSeconds) << "the menu came before the fire's end";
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
    x.SendCloseRequest(WaitForLogo(x));
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_FALSE(x.FindWindow(MenuCaption));
}

TEST(LogoFlow, ClosingTheMenuEndsTheLauncher)
{
    XSession x;
    GameFolder folder("close-menu");
    LauncherProcess launcher(folder.Launcher());
    SkipToMenu(x);
    x.SendCloseRequest(x.WaitForWindow(MenuCaption));
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST(LogoFlow, EscapeEnterAndSpaceOnTheLogoDoWhatADoubleClickDoes)
{
    XSession x;
    for (const std::string key : {"Escape", "Return", "space"}) {
        GameFolder folder("key-" + key);
        LauncherProcess launcher(folder.Launcher());
        const Window logo = WaitForLogo(x);
        const auto fireSeen = Clock::now();
        PressOn(x, logo, key);
        EXPECT_TRUE(WaitFor([&] { return x.FindWindow(MenuCaption).has_value(); })) << key;
        EXPECT_LT(Seconds(Clock::now() - fireSeen).count(), FireSeconds)
            << key << ": the menu came before the fire's end";
        EXPECT_FALSE(x.FindWindow(LogoCaption)) << key;
        // Past the fire's duration: a fire left burning would bring a second menu.
        Sleep(launcher.Started() + 9s - Clock::now());
        EXPECT_EQ(x.WindowsNamed(MenuCaption).size(), 1u) << key;
        EXPECT_TRUE(launcher.Running()) << key;
    }
}

TEST(LogoFlow, OtherKeysOnTheLogoDoNothing)
{
    XSession x;
    GameFolder folder("logo-other-keys");
    LauncherProcess launcher(folder.Launcher());
    const Window logo = WaitForLogo(x);
    for (const char* key : {"a", "F1", "Tab", "Down"})
        PressOn(x, logo, key);
    Sleep(1s);
    EXPECT_TRUE(x.FindWindow(LogoCaption));
    EXPECT_FALSE(x.FindWindow(MenuCaption));
    EXPECT_TRUE(launcher.Running());
}

TEST(LogoFlow, EscapeAndAltF4OnTheMenuEndTheLauncherAndOtherKeysDoNothing)
{
    XSession x;
    struct Case { std::string key; std::vector<std::string> modifiers; };
    for (const Case& closing : {Case{"Escape", {}}, Case{"F4", {"Alt_L"}}}) {
        GameFolder folder("menu-key-" + closing.key);
        LauncherProcess launcher(folder.Launcher());
        SkipToMenu(x);
        const Window menu = x.WaitForWindow(MenuCaption);
        for (const char* key : {"a", "F1", "Return", "space"})
            PressOn(x, menu, key);
        Sleep(1s);
        EXPECT_TRUE(x.FindWindow(MenuCaption)) << closing.key;
        EXPECT_TRUE(launcher.Running()) << closing.key;
        PressOn(x, menu, closing.key, closing.modifiers);
        EXPECT_EQ(launcher.Wait(), 0) << closing.key;
        EXPECT_TRUE(folder.GameStarts().empty()) << closing.key;
    }
}

} // namespace
} // namespace e2e
