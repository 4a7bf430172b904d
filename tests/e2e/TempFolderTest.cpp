// The temporary folder as players leave it: the font and its placeholder go with the launcher, a killed launcher's
// font goes with the next run while a running launcher's stays, and a full disk is reported and leaves nothing.
#include "driver/Pictures.h"
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace e2e {
namespace {

class TempFolder : public testing::Test {
protected:
    XSession x;
    const fs::path folder = WineTempFolder();
    std::set<std::string> before;

    void SetUp() override
    {
        fs::create_directories(folder);
        before = Entries();
    }

    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Entries that were not there when the test began.
    std::set<std::string> NewEntries() const
    {
        std::set<std::string> added;
        std::ranges::set_difference(Entries(), before, std::inserter(added, added.end()));
        return added;
    }
    std::set<std::string> NewFonts() const
    {
        std::set<std::string> fonts;
        for (const std::string& name : NewEntries())
            if (name.ends_with("ttf"))
                fonts.insert(name);
        return fonts;
    }
    // Waits until `count` new font files exist; returns them.
    std::set<std::string> WaitForFonts(size_t count)
    {
        EXPECT_TRUE(WaitFor([&] { return NewFonts().size() == count; })) << count << " font files";
        return NewFonts();
    }
    // Asks every launcher window on screen to close until the given launchers have ended.
    void CloseAll(std::initializer_list<LauncherProcess*> launchers)
    {
        EXPECT_TRUE(WaitFor([&] {
            for (const std::string& caption : {LogoCaption, MenuCaption})
                for (Window window : x.WindowsNamed(caption))
                    x.SendCloseRequest(window);
            Sleep(300ms);
            return std::ranges::none_of(launchers, [](LauncherProcess* launcher) { return launcher->Running(); });
        }));
        for (LauncherProcess* launcher : launchers)
            EXPECT_EQ(launcher->Wait(1s), 0);
    }
};

TEST_F(TempFolder, TheFontAndItsPlaceholderGoWithTheLauncher)
{
    GameFolder game("clean");
    LauncherProcess launcher(game.Launcher());
    const std::string font = *WaitForFonts(1).begin();
    // One placeholder, the font's own, while the launcher runs.
    EXPECT_EQ(NewEntries(), (std::set<std::string>{font, font.substr(0, 5) + ".tmp"}));
    ClickHotSpot(x, SkipToMenu(x), Quit);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_EQ(NewEntries(), std::set<std::string>{});
}

TEST_F(TempFolder, AKilledLaunchersFontGoesWithTheNextRunWhileARunningLaunchersStays)
{
    GameFolder game("leftovers");
    std::string killedFont;
    std::unique_ptr<LauncherProcess> second;
    {
        LauncherProcess killed(game.Launcher());
        killedFont = *WaitForFonts(1).begin();
        // A second launcher starts while the first one's fire burns: it leaves the first one's font alone.
        second = std::make_unique<LauncherProcess>(game.Launcher());
        WaitForFonts(2);
        Sleep(1s);
        EXPECT_TRUE(NewFonts().contains(killedFont));
    }  // killed as by kill -9: its font and placeholder stay
    Sleep(1s);
    ASSERT_TRUE(NewEntries().contains(killedFont));
    ASSERT_TRUE(NewEntries().contains(killedFont.substr(0, 5) + ".tmp"));

    LauncherProcess third(game.Launcher());
    std::set<std::string> fonts;
    EXPECT_TRUE(WaitFor([&] {
        fonts = NewFonts();
        return fonts.size() == 2 && !fonts.contains(killedFont);
    })) << "the killed launcher's font is removed, the running ones' stay";
    EXPECT_FALSE(NewEntries().contains(killedFont.substr(0, 5) + ".tmp"));
    CloseAll({second.get(), &third});
    EXPECT_EQ(NewEntries(), std::set<std::string>{});
}

// A file system of 16 KB mounted over the temporary folder while this lives: the font (47 KB) cannot be written.
class FullTempFolder {
public:
    explicit FullTempFolder(const fs::path& folder) : folder(folder)
    {
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~FullTempFolder()
    {
        if (mounted)
            umount(folder.c_str());
    }
    bool Mounted() const { return mounted; }

private:
    fs::path folder;
    bool mounted = false;
};

TEST_F(TempFolder, AFullDiskIsReportedAndLeavesNoFileBehind)
{
    const FullTempFolder full(folder);
    ASSERT_TRUE(full.Mounted()) << "mounting a small file system needs root";
    GameFolder game("full-disk");
    LauncherProcess launcher(game.Launcher());
    const Window box = WaitForBox(x, TitleCaption);
    Image shown;
    EXPECT_TRUE(WaitFor([&] { return RedPixels(shown = x.Grab(x.Geometry(box))) > 100; })) << "the box is painted";
    shown.Save((BuildPaths::Get().artifacts / "full-disk-box.png").string());
    EXPECT_TRUE(Entries().empty()) << "what was written is removed before the box shows";
    PressBoxButton(x, box);
    ClickHotSpot(x, SkipToMenu(x), Quit);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(Entries().empty());
}

} // namespace
} // namespace e2e
