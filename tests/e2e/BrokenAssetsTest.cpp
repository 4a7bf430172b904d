// Start-up with a broken asset, through test builds of the launcher that differ from the real one in one resource:
// a logo definition that cannot be read ends start-up, a missing font is reported and the launcher goes on.
#include "driver/Pictures.h"
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace e2e {
namespace {

class BrokenAssets : public testing::Test {
protected:
    XSession x;
    const std::set<fs::path> fontsBefore = FontFiles();

    // Files in the temporary folder named like the launcher's font file (no dot, ending in "ttf").
    static std::set<fs::path> FontFiles()
    {
        std::set<fs::path> fonts;
        if (fs::exists(WineTempFolder()))
            for (const fs::directory_entry& entry : fs::directory_iterator(WineTempFolder()))
                if (entry.path().filename().string().ends_with("ttf"))
                    fonts.insert(entry.path());
        return fonts;
    }

    // The error box with the application title as caption; checks its icon and that nothing else is shown yet.
    Window WaitForErrorBox()
    {
        const Window box = WaitForBox(x, TitleCaption);
        EXPECT_FALSE(x.FindWindow(LogoCaption)) << "the box comes before the logo is shown";
        // The box is mapped before it is painted.
        EXPECT_TRUE(WaitFor([&] { return RedPixels(x.Grab(x.Geometry(box))) > 100; }))
            << "the box shows the error icon";
        return box;
    }
};

TEST_F(BrokenAssets, AnUnreadableLogoDefinitionEndsStartUpWithCodeOne)
{
    GameFolder folder("broken-definition", true, BuildPaths::Get().brokenDefinitionLauncher);
    LauncherProcess launcher(folder.Launcher());
    const Window box = WaitForErrorBox();
    Sleep(500ms);
    EXPECT_TRUE(launcher.Running()) << "the box waits for the player";
    PressBoxButton(x, box);
    EXPECT_EQ(launcher.Wait(), 1);
    EXPECT_FALSE(x.FindWindow(LogoCaption));
    EXPECT_FALSE(x.FindWindow(MenuCaption));
    EXPECT_EQ(FontFiles(), fontsBefore);
}

TEST_F(BrokenAssets, WithoutItsFontTheLauncherReportsItAndWorks)
{
    GameFolder folder("no-font", true, BuildPaths::Get().noFontLauncher);
    LauncherProcess launcher(folder.Launcher());
    PressBoxButton(x, WaitForErrorBox());

    const Window logo = WaitForLogo(x);
    const Rect bounds = x.Geometry(logo);
    EXPECT_EQ(bounds.width, 635);
    EXPECT_EQ(bounds.height, 549);
    // The caption's black is no colour of the fire (its coldest is dark red): it shows that the caption is drawn, in
    // whatever face the system substitutes.
    const Image shot = x.Grab(bounds);
    EXPECT_GT(std::ranges::count(shot.pixels, Rgb{0, 0, 0}), 2000) << "the caption is drawn";
    EXPECT_TRUE(WaitFor([&] { return Changes(shot, x.Grab(bounds)) > 5000; })) << "the fire burns";
    EXPECT_EQ(FontFiles(), fontsBefore) << "no font file while the logo shows";

    ClickHotSpot(x, SkipToMenu(x), Quit);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_EQ(FontFiles(), fontsBefore);
}

// The temporary folder replaced by a plain file while this lives: nothing can be made in it.
class UnusableTempFolder {
public:
    UnusableTempFolder()
    {
        fs::create_directories(folder);
        fs::rename(folder, saved);
        std::ofstream(folder) << "not a folder";
    }
    ~UnusableTempFolder()
    {
        fs::remove(folder);
        fs::rename(saved, folder);
    }

private:
    const fs::path folder = WineTempFolder();
    const fs::path saved = folder.string() + ".saved";
};

TEST_F(BrokenAssets, TheStartUpBoxHoldsTheMenuBackUntilItIsClosed)
{
    UnusableTempFolder unusable;
    GameFolder folder("box-then-menu");
    LauncherProcess launcher(folder.Launcher());
    const Window box = WaitForErrorBox();
    // Past the fire's duration: the logo has handed over behind the box, but nothing of ours shows over it.
    Sleep(9s);
    EXPECT_FALSE(x.FindWindow(MenuCaption));
    EXPECT_FALSE(x.FindWindow(LogoCaption));
    ASSERT_TRUE(x.FindWindow(TitleCaption));
    PressBoxButton(x, box);
    const Rect menu = x.Geometry(WaitForMenu(x));
    EXPECT_FALSE(x.FindWindow(LogoCaption)) << "the logo handed over already";
    ClickHotSpot(x, menu, Play);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    EXPECT_TRUE(x.WaitUntilGone(MenuCaption));
    EXPECT_FALSE(x.FindWindow(LogoCaption));
}

TEST_F(BrokenAssets, ClosingTheLauncherDuringTheStartUpBoxEndsItWithNothingShown)
{
    UnusableTempFolder unusable;
    GameFolder folder("box-then-close");
    LauncherProcess launcher(folder.Launcher());
    WaitForErrorBox();
    x.SendCloseRequest(ApplicationWindow(x));
    // Seen every 50 ms until the end: neither the logo nor the menu ever shows.
    bool shown = false;
    EXPECT_TRUE(WaitFor([&] {
        shown = shown || x.FindWindow(LogoCaption) || x.FindWindow(MenuCaption);
        return !launcher.Running();
    }));
    EXPECT_EQ(launcher.Wait(1s), 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(folder.GameStarts().empty());
}

} // namespace
} // namespace e2e
