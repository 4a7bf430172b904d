// The launcher on the page heap through its main paths: every run ends with code 0, no memory fault and no font left.
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace e2e {
namespace {

// Creating the folder first keeps the directory iterator from throwing when it does not exist.
std::set<fs::path> FontFiles()
{
    std::set<fs::path> fonts;
    fs::create_directories(WineTempFolder());
    for (const fs::directory_entry& entry : fs::directory_iterator(WineTempFolder()))
        if (entry.path().filename().string().ends_with("ttf"))
            fonts.insert(entry.path());
    return fonts;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    // An unreadable or missing file gives an empty string.
    return {std::istreambuf_iterator<char>(file), {}};
}

class PageHeap : public testing::Test {
protected:
    XSession x;

    // Starts the page-heap launcher in a fresh game folder, takes `wayOut`, and checks how the run ended.
    void Run(bool withGame, const std::function<void(const GameFolder&)>& wayOut)
    {
        const GameFolder folder("run", withGame, BuildPaths::Get().pageHeapLauncher);
        const fs::path log = folder.Path() / "pageheap.log";
        const std::set<fs::path> fontsBefore = FontFiles();
        {
            // The page-heap build writes to this log only when something went wrong; its text is
            // shown if it exists.
            LauncherProcess launcher(folder.Launcher(), {}, {"DV_PAGE_HEAP_LOG=" + WindowsPath(log)});
            wayOut(folder);
            EXPECT_EQ(launcher.Wait(), 0);
        }
        EXPECT_FALSE(fs::exists(log)) << ReadText(log);
        // The font files must match the set taken before the run, so a font left behind fails the
        // run.
        EXPECT_EQ(FontFiles(), fontsBefore) << "the temporary font is gone";
    }

    // Looks the menu up each time, so its current position is used.
    void ClickOnMenu(const HotSpot& spot) { ClickHotSpot(x, x.Geometry(x.WaitForWindow(MenuCaption)), spot); }
};

TEST_F(PageHeap, NaturalHandOverThenPlay)
{
    Run(true, [&](const GameFolder& folder) {
        WaitForMenu(x);
        ClickOnMenu(Play);
        // Waits for both lines of the game-start log before the launcher's exit is awaited.
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    });
}

TEST_F(PageHeap, DoubleClickThenServer)
{
    Run(true, [&](const GameFolder& folder) {
        SkipToMenu(x);
        ClickOnMenu(Server);
        PressBoxButton(x, WaitForBox(x, "Information"));
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    });
}

TEST_F(PageHeap, Quit)
{
    Run(true, [&](const GameFolder&) {
        SkipToMenu(x);
        ClickOnMenu(Quit);
    });
}

TEST_F(PageHeap, ClosingTheMenu)
{
    Run(true, [&](const GameFolder&) {
        SkipToMenu(x);
        x.SendCloseRequest(x.WaitForWindow(MenuCaption));
    });
}

TEST_F(PageHeap, AltF4OnTheBurningLogo)
{
    Run(true, [&](const GameFolder&) {
        const Window logo = WaitForLogo(x);
        x.Focus(logo);
        Sleep(200ms);
        x.Key("F4", {"Alt_L"});
    });
}

TEST_F(PageHeap, CloseRequestOnTheBurningLogo)
{
    Run(true, [&](const GameFolder&) {
        x.SendCloseRequest(WaitForLogo(x));
    });
}

TEST_F(PageHeap, MissingGame)
{
    // Without the game, Play shows a box with the title's caption, whose button ends the run.
    Run(false, [&](const GameFolder&) {
        SkipToMenu(x);
        ClickOnMenu(Play);
        PressBoxButton(x, WaitForBox(x, TitleCaption));
    });
}

} // namespace
} // namespace e2e
