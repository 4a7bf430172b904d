// Input meant for the logo never acts on the menu that replaces it: a key held down to skip the logo, or the clicks
// of a player hurrying it along, leave the menu shown and start nothing. A click on the menu afterwards works.
#include "driver/Screens.h"

#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace e2e {
namespace {

// Where Play will be once the menu is shown: the menu is centred on the screen, as the logo is.
int PlayX(const XSession& x)
{
    return (x.Screen().width - 640) / 2 + Play.bounds.CentreX();
}

int PlayY(const XSession& x)
{
    return (x.Screen().height - 244) / 2 + Play.bounds.CentreY();
}

// `count` clicks at one place, 150 ms apart: more than a double-click.
void Clicks(const XSession& x, int count)
{
    x.MoveMouse(PlayX(x), PlayY(x));
    Sleep(50ms);
    for (int i = 0; i < count; ++i) {
        x.Press(1);
        Sleep(20ms);
        x.Release(1);
        Sleep(130ms);
    }
}

struct Case {
    std::string what;
    bool desktopFocused;  // a desktop window had the focus when the launcher started
    std::function<void(const XSession&, Window logo)> onTheLogo;
};

TEST(HandOverInput, WhatSkipsTheLogoNeverActsOnTheMenuAndTheNextClickDoes)
{
    const auto hold = [](const std::string& key) {
        return [key](const XSession& x, Window) { x.Key(key, {}, 1500ms); };
    };
    const auto clicks = [](int count) { return [count](const XSession& x, Window) { Clicks(x, count); }; };
    const Case cases[] = {
        {"Escape held", false, hold("Escape")},
        {"Enter held", false, hold("Return")},
        {"Space held", false, hold("space")},
        {"three clicks where Play comes", false, clicks(3)},
        {"four clicks where Play comes", false, clicks(4)},
        {"Escape once the logo has taken the focus from the desktop", true,
         [](const XSession& x, Window logo) {
             EXPECT_TRUE(WaitFor([&] { return x.HasFocus(logo); })) << "the logo has no keyboard focus";
             x.Key("Escape");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XSession x;
        if (c.desktopFocused) {
            const Window desktop = x.ShowDesktopWindow();
            x.Click(20, 20);
            ASSERT_TRUE(WaitFor([&] { return x.HasFocus(desktop); })) << "the desktop took no focus";
        }
        GameFolder folder("hand-over-input-" + std::to_string(&c - cases));
        LauncherProcess launcher(folder.Launcher());
        const Window logo = WaitForLogo(x);
        c.onTheLogo(x, logo);

        const Window menu = WaitForMenu(x);
        EXPECT_TRUE(WaitFor([&] { return x.HasFocus(menu); })) << "the menu has no keyboard focus";
        Sleep(1s);  // what the menu would do with the input would be done by now
        EXPECT_TRUE(x.FindWindow(MenuCaption)) << "the menu was closed";
        EXPECT_TRUE(launcher.Running());
        EXPECT_TRUE(folder.GameStarts().empty()) << "the game was started";

        Sleep(HandOverQuietTime);
        ClickHotSpot(x, x.Geometry(menu), Play);
        EXPECT_EQ(launcher.Wait(), 0);
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
        EXPECT_EQ(folder.GameStarts(), GameStart(folder, PlayCommand));
    }
}

} // namespace
} // namespace e2e
