// The five hot spots, clicked as a player would, in a fresh game folder with the stand-in game.
#include "driver/Screens.h"

#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace e2e {
namespace {

// Holds only the X session; each test, or each case of a loop, makes its own game folder and
// launcher, so one case's game starts never show up in another's folder.
class MenuCommands : public testing::Test {
protected:
    XSession x;
};

TEST_F(MenuCommands, PlayAndSafeStartTheGameInTheLauncherFolderAndEnd)
{
    // Each pair holds the hot spot to click and the exact command line the launcher must start for
    // it. The folder is named after the spot, so the two cases never share one.
    for (const auto& [spot, command] : {std::pair{&Play, PlayCommand}, std::pair{&Safe, SafeCommand}}) {
        GameFolder folder(spot->name);
        LauncherProcess launcher(folder.Launcher());
        ClickHotSpot(x, SkipToMenu(x), *spot);
        EXPECT_EQ(launcher.Wait(), 0) << spot->name;
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; })) << spot->name;
        EXPECT_EQ(folder.GameStarts(), GameStart(folder, command)) << spot->name;
        EXPECT_TRUE(x.WaitUntilGone(MenuCaption));
    }
}

TEST_F(MenuCommands, ServerPassesTheLauncherArgumentsOnAfterTheNotice)
{
    // `escape` picks how the notice is dismissed, `arguments` go to the launcher, and `tail` is
    // what must follow ServerCommandPrefix. In the second case, an argument with spaces or quotes
    // is wrapped in quotes, with inner quotes as \". Non-ASCII words without spaces pass unquoted.
    struct Case { bool escape; std::vector<std::string> arguments; std::string tail; };
    const Case cases[] = {
        {false, {}, ""},
        {true, {"+set", "sv_hostname", "Dusty \"Gulch\" 1", "+map mp_beach"},
         R"( +set sv_hostname "Dusty \"Gulch\" 1" "+map mp_beach")"},
        {false, {"+set", "sv_hostname", "日本", "Ω"}, " +set sv_hostname 日本 Ω"},
    };
    for (const Case& c : cases) {
        // `&c - cases` is the case's index, giving folders "server-0", "server-1" and "server-2".
        GameFolder folder("server-" + std::to_string(&c - cases));
        LauncherProcess launcher(folder.Launcher(), c.arguments);
        ClickHotSpot(x, SkipToMenu(x), Server);
        DismissNotice(x, c.escape);
        EXPECT_EQ(launcher.Wait(), 0);
        EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
        EXPECT_EQ(folder.GameStarts(), GameStart(folder, std::string(ServerCommandPrefix) + c.tail));
    }
}

TEST_F(MenuCommands, NothingOnTheMenuAnswersWhileTheServerNoticeIsOpen)
{
    GameFolder folder("server-modal");
    LauncherProcess launcher(folder.Launcher());
    const Rect menu = SkipToMenu(x);
    ClickHotSpot(x, menu, Server);
    WaitForBox(x, "Information");
    ClickHotSpot(x, menu, Play);
    // Gives a click that wrongly got through time to start the game before the check.
    Sleep(1s);
    EXPECT_TRUE(folder.GameStarts().empty());
    EXPECT_TRUE(launcher.Running());
    DismissNotice(x, false);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    // With no launcher arguments, the command is the prefix alone, with no trailing text.
    EXPECT_EQ(folder.GameStarts(), GameStart(folder, ServerCommandPrefix));
}

TEST_F(MenuCommands, ALauncherClosedWhileTheServerNoticeIsOpenStartsNothing)
{
    // The taskbar's Close goes to the application's window; taskkill without /F asks every window of ours to close,
    // the notice first.
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"close-application", [&] { x.SendCloseRequest(ApplicationWindow(x)); }},
        {"taskkill", [] { LauncherProcess("taskkill", {"/IM", "TheDustvale.exe"}).Wait(); }},
    };
    for (const auto& [name, close] : closes) {
        GameFolder folder(std::string("server-") + name);
        LauncherProcess launcher(folder.Launcher());
        ClickHotSpot(x, SkipToMenu(x), Server);
        WaitForBox(x, "Information");
        close();
        EXPECT_EQ(launcher.Wait(), 0) << name;
        // Waits so that a game started late, after the launcher ended, would still be seen.
        Sleep(1s);
        EXPECT_TRUE(folder.GameStarts().empty()) << name;
        EXPECT_FALSE(x.FindWindow("Information")) << name;
        EXPECT_FALSE(x.FindWindow(MenuCaption)) << name;
    }
}

TEST_F(MenuCommands, ALauncherInADriveRootStartsTheGameInThatRoot)
{
    GameFolder folder("drive-root");
    fs::create_directory(folder.Path() / "sub");
    // Maps drive Q: to the folder. The launcher runs from its "sub" folder, yet the game must
    // start in "Q:\", the root with its backslash.
    const WineDrive drive('q', folder.Path());
    // Started from another folder of the same drive, whose current folder is then not its root.
    LauncherProcess launcher("Q:\\TheDustvale.exe", {}, {}, folder.Path() / "sub");
    ClickHotSpot(x, SkipToMenu(x), Play);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    EXPECT_EQ(folder.GameStarts(), (std::vector<std::string>{"cmd=" + std::string(PlayCommand), "cwd=Q:\\"}));
}

TEST_F(MenuCommands, QuitStartsNothingAndEnds)
{
    GameFolder folder("quit");
    LauncherProcess launcher(folder.Launcher());
    ClickHotSpot(x, SkipToMenu(x), Quit);
    EXPECT_EQ(launcher.Wait(), 0);
    Sleep(500ms);
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST_F(MenuCommands, WebsiteOpensTheSecureAddressAndTheMenuStays)
{
    GameFolder folder("website");
    const fs::path browserLog = folder.Path() / "browser.log";
    // Puts fakesDir ahead of the inherited PATH, so a program of that name there is found first.
    // DV_BROWSER_LOG names the file the test reads back.
    const std::string path = BuildPaths::Get().fakesDir.string() + ":" + std::getenv("PATH");
    LauncherProcess launcher(folder.Launcher(), {}, {"PATH=" + path, "DV_BROWSER_LOG=" + browserLog.string()});
    const Rect menu = SkipToMenu(x);
    for (int visit = 1; visit <= 2; ++visit) {
        // Apart in time and place, so that the second click is no double click.
        x.Click(menu.x + WebsiteX, menu.y + WebsiteY - 10 * visit);
        EXPECT_TRUE(WaitFor(
            [&] {
                std::ifstream log(browserLog);
                int lines = 0;
                for (std::string line; std::getline(log, line);)
                    lines += line.rfind("https://", 0) == 0 && line.size() > 8;
                // An exact count, so one click that opened the browser twice fails as surely as
                // one that opened nothing.
                return lines == visit;
            }))
            << "visit " << visit;
    }
    EXPECT_TRUE(launcher.Running());
    EXPECT_TRUE(x.FindWindow(MenuCaption).has_value());
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST_F(MenuCommands, AMissingGameIsReportedAndTheLauncherStillEnds)
{
    GameFolder folder("no-game", false);
    LauncherProcess launcher(folder.Launcher());
    ClickHotSpot(x, SkipToMenu(x), Play);
    const Window box = WaitForBox(x, TitleCaption);
    // The launcher must wait for the box to be answered before it ends.
    EXPECT_TRUE(launcher.Running());
    PressBoxButton(x, box);
    EXPECT_EQ(launcher.Wait(), 0);
}

TEST_F(MenuCommands, AGameFolderNamedOutsideTheAnsiCodePageStillStartsTheGame)
{
    // A Cyrillic name, which a launcher built on ANSI paths could not pass to the game.
    GameFolder folder("Пыльная долина");
    LauncherProcess launcher(folder.Launcher());
    ClickHotSpot(x, SkipToMenu(x), Play);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    EXPECT_EQ(folder.GameStarts(), GameStart(folder, PlayCommand));
}

} // namespace
} // namespace e2e
