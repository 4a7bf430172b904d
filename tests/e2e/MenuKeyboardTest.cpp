// The menu played from the keyboard alone, as a controller's desktop layout plays it too: the focus cue, Tab and
// the arrows, Enter; and the menu as a screen reader reads it from another process.
#include "driver/Screens.h"

#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace e2e {
namespace {

constexpr Rgb Cue{0, 255, 255};
constexpr Rgb PictureBackground{128, 64, 0};
constexpr int CueWidth = 2;
// Tab order.
const HotSpot* const Stops[] = {&Play, &Safe, &Server, &Website, &Quit};

bool Within(const Rect& r, int px, int py)
{
    return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
}

// The hot spot whose rectangle holds every cue-coloured pixel of the menu, or none when there is no cue or it
// strays outside one rectangle.
const HotSpot* CueOn(const Image& menu)
{
    const HotSpot* found = nullptr;
    for (int py = 0; py < menu.height; ++py)
        for (int px = 0; px < menu.width; ++px) {
            if (menu.At(px, py) != Cue)
                continue;
            const HotSpot* spot = nullptr;
            for (const HotSpot* stop : Stops)
                if (Within(stop->bounds, px, py))
                    spot = stop;
            if (!spot || (found && found != spot))
                return nullptr;
            found = spot;
        }
    return found;
}

std::string NameOf(const HotSpot* spot)
{
    return spot ? spot->name : "no hot spot";
}

class MenuKeyboard : public testing::Test {
protected:
    XSession x;
    GameFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
    LauncherProcess launcher{folder.Launcher()};
    Rect menu = ReadyMenu();

    Rect ReadyMenu()
    {
        // Past the double-click time of the hand-over, whose keys would belong to the logo.
        const Rect shown = SkipToMenu(x);
        // The mouse rests off the menu, so that nothing hovers.
        x.MoveMouse(2, 2);
        return shown;
    }
    // Presses `key` and waits until the cue is on `expected`.
    bool KeyLeadsTo(const std::string& key, const HotSpot* expected, const std::vector<std::string>& modifiers = {})
    {
        x.Key(key, modifiers);
        return WaitFor([&] { return CueOn(x.Grab(menu)) == expected; });
    }
};

TEST_F(MenuKeyboard, TabTabEnterStartsSafeModeWithItsCommandLine)
{
    ASSERT_TRUE(KeyLeadsTo("Tab", &Play));
    ASSERT_TRUE(KeyLeadsTo("Tab", &Safe));
    x.Key("Return");
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    EXPECT_EQ(folder.GameStarts(), GameStart(folder, SafeCommand));
}

TEST_F(MenuKeyboard, RightAndDownLeadToTheNearestHotSpotThatWayAndTabGoesOnFromThere)
{
    struct Case {
        const HotSpot* from;
        const char* key;
        const HotSpot* to;  // the same spot: nothing lies that way
    };
    const Case cases[] = {
        {&Play, "Right", &Safe},       {&Safe, "Right", &Server},    {&Server, "Right", &Server},
        {&Quit, "Right", &Website},    {&Website, "Right", &Website}, {&Play, "Down", &Website},
        {&Safe, "Down", &Website},     {&Server, "Down", &Website},  {&Quit, "Down", &Quit},
    };
    const auto next = [](const HotSpot* spot) {
        const auto at = std::find(std::begin(Stops), std::end(Stops), spot) - std::begin(Stops);
        return Stops[(at + 1) % std::size(Stops)];
    };
    ASSERT_TRUE(KeyLeadsTo("Tab", &Play));
    const HotSpot* focused = &Play;
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.from) + " " + c.key);
        while (focused != c.from) {
            ASSERT_TRUE(KeyLeadsTo("Tab", next(focused)));
            focused = next(focused);
        }
        EXPECT_TRUE(KeyLeadsTo(c.key, c.to)) << "the cue is on " << NameOf(CueOn(x.Grab(menu)));
        // Tab from where the arrow led shows that it led nowhere else.
        ASSERT_TRUE(KeyLeadsTo("Tab", next(c.to)));
        focused = next(c.to);
    }
    x.Key("Escape");
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST_F(MenuKeyboard, EnterOnServerShowsTheNoticeThenStartsTheServer)
{
    ASSERT_TRUE(KeyLeadsTo("Tab", &Play));
    ASSERT_TRUE(KeyLeadsTo("Tab", &Safe));
    ASSERT_TRUE(KeyLeadsTo("Tab", &Server));
    x.Key("Return");
    WaitForBox(x, "Information");
    EXPECT_TRUE(folder.GameStarts().empty()) << "nothing starts before the notice is closed";
    DismissNotice(x, false);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_TRUE(WaitFor([&] { return folder.GameStarts().size() == 2; }));
    EXPECT_EQ(folder.GameStarts(), GameStart(folder, ServerCommandPrefix));
}

TEST_F(MenuKeyboard, AfterTabTheCueAndTheHintShowOnPlayAloneAndTheMouseTakesThemAway)
{
    const Image picture = MenuPicture();
    const Image untouched = x.Grab(menu);
    // Before any key the hot spots show the picture itself.
    for (const HotSpot* spot : Stops)
        for (int py = spot->bounds.y; py < spot->bounds.y + spot->bounds.height; ++py)
            for (int px = spot->bounds.x; px < spot->bounds.x + spot->bounds.width; ++px)
                if (picture.At(px, py) != PictureBackground) {
                    ASSERT_EQ(untouched.At(px, py), picture.At(px, py)) << spot->name << " at " << px << ", " << py;
                }

    const std::vector<Window> before = x.MappedTopLevels();
    ASSERT_TRUE(KeyLeadsTo("Tab", &Play));
    std::vector<Window> added;
    ASSERT_TRUE(WaitFor([&] { return (added = AddedWindows(x, before)).size() == 1; })) << "Play's hint";
    const Rect tip = x.Geometry(added[0]);
    const Image focused = x.Grab(menu);
    focused.Save((BuildPaths::Get().artifacts / "menu-focus.png").string());
    x.Screenshot().Save((BuildPaths::Get().artifacts / "screen-focus.png").string());

    // The hint lies just below Play, as wide as its text.
    EXPECT_NEAR(tip.x, menu.x + Play.bounds.x, 8);
    EXPECT_NEAR(tip.y, menu.y + Play.bounds.y + Play.bounds.height, 12);
    EXPECT_GE(tip.width, static_cast<int>(4 * std::strlen(Play.hint)));
    // The cue is the band along Play's edges; every other pixel, but those under the hint, is as before.
    const Rect tipInMenu{tip.x - menu.x, tip.y - menu.y, tip.width, tip.height};
    const Rect inner{Play.bounds.x + CueWidth, Play.bounds.y + CueWidth, Play.bounds.width - 2 * CueWidth,
                     Play.bounds.height - 2 * CueWidth};
    int differences = 0;
    for (int py = 0; py < menu.height; ++py)
        for (int px = 0; px < menu.width; ++px) {
            if (Within(tipInMenu, px, py))
                continue;
            const bool band = Within(Play.bounds, px, py) && !Within(inner, px, py);
            const Rgb expected = band ? Cue : untouched.At(px, py);
            if (focused.At(px, py) != expected && ++differences <= 5)
                ADD_FAILURE() << "(" << px << ", " << py << ") shows " << ToString(focused.At(px, py))
                              << " instead of " << ToString(expected);
        }
    EXPECT_EQ(differences, 0);

    // The mouse moves over the menu: cue and hint go; the next key brings them back.
    x.MoveMouse(menu.x + 100, menu.y + 140);
    EXPECT_TRUE(WaitFor([&] { return !CueOn(x.Grab(menu)) && AddedWindows(x, before).empty(); }));
    EXPECT_TRUE(KeyLeadsTo("Tab", &Safe));
    x.Key("Escape");
    EXPECT_EQ(launcher.Wait(), 0);
}

// The lines the screen reader client wrote, once it has written its last ("end"), without that one; nothing when
// it has not within 30 s.
std::vector<std::string> ReaderLines(const fs::path& file)
{
    std::vector<std::string> lines;
    WaitFor(
        [&] {
            lines.clear();
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            return !lines.empty() && lines.back() == "end";
        });
    if (!lines.empty() && lines.back() == "end")
        lines.pop_back();
    else
        lines.clear();
    return lines;
}

// A rectangle of a window at `window`, on the screen, as the client writes it.
std::string Location(const Rect& window, const Rect& r)
{
    return std::to_string(window.x + r.x) + "," + std::to_string(window.y + r.y) + "," + std::to_string(r.width) +
           "," + std::to_string(r.height);
}

TEST_F(MenuKeyboard, AScreenReaderInAnotherProcessReadsTheHotSpotsAndPressesQuit)
{
    const fs::path out = folder.Path() / "reader.txt";
    LauncherProcess reader(BuildPaths::Get().screenReader, {"TfrmMenu", WindowsPath(out), "5"});
    const std::string push = "43", link = "30";  // ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_LINK
    const std::vector<std::string> expected = {
        "0|" + MenuCaption + "|10||" + Location(menu, {0, 0, menu.width, menu.height}),
        "1|Play|" + push + "|" + Play.hint + "|" + Location(menu, Play.bounds),
        "2|SafeMode|" + push + "|" + Safe.hint + "|" + Location(menu, Safe.bounds),
        "3|Start Your Own Server|" + push + "|" + Server.hint + "|" + Location(menu, Server.bounds),
        "4|The Dustvale website|" + link + "|" + Website.hint + "|" + Location(menu, Website.bounds),
        "5|Quit|" + push + "|" + Quit.hint + "|" + Location(menu, Quit.bounds),
    };
    EXPECT_EQ(ReaderLines(out), expected);
    EXPECT_EQ(launcher.Wait(), 0) << "Quit, pressed by the screen reader, ends the launcher";
    EXPECT_TRUE(folder.GameStarts().empty());
}

TEST(LogoForScreenReaders, AScreenReaderHearsTheMakersNameAnAnimationAndHowToSkipIt)
{
    XSession x;
    GameFolder folder("logo-reader");
    LauncherProcess launcher(folder.Launcher());
    const Rect logo = x.Geometry(x.WaitForWindow(LogoCaption));
    const fs::path out = folder.Path() / "reader.txt";
    LauncherProcess reader(BuildPaths::Get().screenReader, {"TFormMain", WindowsPath(out)});
    const std::string animation = "54";  // ROLE_SYSTEM_ANIMATION
    EXPECT_EQ(ReaderLines(out), std::vector<std::string>{"0|Corvantine|" + animation +
                                                          "|The maker's logo, burning. Escape, Enter or Space "
                                                          "skips it.|" + Location(logo, {0, 0, logo.width,
                                                                                         logo.height})});
    x.SendCloseRequest(x.WaitForWindow(MenuCaption));
    EXPECT_EQ(launcher.Wait(), 0);
}

} // namespace
} // namespace e2e
