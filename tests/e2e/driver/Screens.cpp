/*
 * Builds a player's steps on top of XSession: finding the logo, menu, message boxes and
 * application window by caption, waiting until their grabs show painted content, and sending
 * clicks, keys and drags. WaitForPicture is the common core. It polls the mapped windows with a
 * caption, grabs each one and keeps one that passes the caller's check, then saves the accepted
 * grab, or a full screenshot on failure, among the artifacts. SkipToMenu chains WaitForLogo, the
 * double-click and WaitForMenu, and the geometry it returns is what ClickHotSpot expects.
 */
#include "Screens.h"

#include "Pictures.h"
#include "toolkit/BmpFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

Image MenuPicture()
{
    std::ifstream file(BuildPaths::Get().menuPicture, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + BuildPaths::Get().menuPicture.string());
    // The whole file is read into memory, and ReadBmpFile parses it from the byte vector.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const BmpImage bmp = ReadBmpFile(bytes);
    // Pixels are appended row by row, in the same row-major order that Grab fills, so the two
    // images line up pixel for pixel.
    Image picture{bmp.Width, bmp.Height, {}};
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
            const BmpColor colour = bmp.PixelColor(x, y);
            picture.pixels.push_back({colour.Red, colour.Green, colour.Blue});
        }
    return picture;
}

Window WaitForPicture(const XSession& x, const std::string& caption, const std::string& name,
                      const PictureCheck& painted, Clock::duration timeout)
{
    std::optional<Window> shown;
    Image picture;
    WaitFor(
        [&] {
            // Every window with the caption is grabbed on each pass, and `shown` keeps the last
            // one whose grab passed the check.
            for (Window window : x.WindowsNamed(caption))
                try {
                    if (painted(x, window, picture = x.Grab(x.Geometry(window))))
                        shown = window;
                } catch (const std::runtime_error&) {
                    // Gone or moved off the screen between the look and the grab: look again.
                }
            return shown.has_value();
        },
        timeout);
    // The folder is made in either case, because both the accepted grab and the failure screenshot
    // are written into it.
    const fs::path folder = BuildPaths::Get().artifacts;
    fs::create_directories(folder);
    if (!shown) {
        const fs::path screen = folder / (name + "-missing.png");
        x.Screenshot().Save(screen.string());
        // The timeout is reported in whole seconds, so Patience gives "within 60 s".
        throw std::runtime_error("the window captioned \"" + caption + "\" was not painted within " +
                                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) +
                                 " s; the screen: " + screen.string());
    }
    picture.Save((folder / (name + ".png")).string());
    return *shown;
}

Window WaitForLogo(const XSession& x)
{
    return WaitForPicture(x, LogoCaption, "logo-painted",
                          [](const XSession& x, Window logo, const Image& shown) {
                              return ShowsFire(shown, x.Shape(logo));
                          });
}

Window WaitForMenu(const XSession& x)
{
    // The picture is read once, on first use, and kept for every later menu wait in the process.
    static const Image picture = MenuPicture();
    return WaitForPicture(x, MenuCaption, "menu-painted",
                          [](const XSession& x, Window menu, const Image& shown) {
                              return ShowsMenuPicture(shown, picture, x.Shape(menu));
                          });
}

Rect SkipToMenu(const XSession& x)
{
    const Rect logo = x.Geometry(WaitForLogo(x));
    // Both windows are centred: this point lies on the flame and, once the menu shows, on the revolver's frame.
    x.MoveMouse(logo.CentreX() - 14, logo.CentreY() - 30);
    // The pauses give 20 ms between press and release and 40 ms before the second press. This is
    // well inside Wine's 500 ms double-click time, so the two presses count as one double-click.
    Sleep(50ms);
    x.Press(1);
    Sleep(20ms);
    x.Release(1);
    Sleep(40ms);
    // The second press is let go over the menu that it brought, as a player's slower double-click is: the menu must
    // neither take the held button for a drag of its own nor the release for a click.
    x.Press(1);
    std::optional<Window> menu;
    // The button stays held while the menu is sought. If no menu comes within Patience, the
    // release is still sent before the throw.
    WaitFor([&] { return (menu = x.FindWindow(MenuCaption)).has_value(); });
    x.Release(1);
    if (!menu)
        throw std::runtime_error("no window captioned \"" + MenuCaption + "\" appeared");
    const Window shown = WaitForMenu(x);
    Sleep(HandOverQuietTime);
    return x.Geometry(shown);
}

void ClickHotSpot(const XSession& x, const Rect& menu, const HotSpot& spot)
{
    // Hot spot bounds are in menu coordinates, so the menu's screen origin is added to the spot's
    // centre.
    x.Click(menu.x + spot.bounds.CentreX(), menu.y + spot.bounds.CentreY());
}

Window WaitForBox(const XSession& x, const std::string& caption)
{
    std::optional<Window> box;
    WaitFor(
        [&] {
            for (Window window : x.WindowsNamed(caption))
                if (x.Geometry(window).width > 50)
                    box = window;
            return box.has_value();
        });
    if (!box)
        throw std::runtime_error("no box captioned \"" + caption + "\" appeared");
    return *box;
}

Window ApplicationWindow(const XSession& x)
{
    // Returns the first mapped window with the title that is at most one pixel wide; any wider
    // window with that title is skipped.
    for (Window window : x.WindowsNamed(TitleCaption))
        if (x.Geometry(window).width <= 1)
            return window;
    throw std::runtime_error("the application's window is not mapped");
}

std::vector<Window> AddedWindows(const XSession& x, const std::vector<Window>& before)
{
    std::vector<Window> added;
    // Windows are compared by id, so a window unmapped and mapped again under the same id counts
    // as already present.
    for (Window shown : x.MappedTopLevels())
        if (std::find(before.begin(), before.end(), shown) == before.end())
            added.push_back(shown);
    return added;
}

void PressBoxButton(const XSession& x, Window box)
{
    const Rect bounds = x.Geometry(box);
    // The single button is centred about 25 pixels above the bottom edge.
    x.Click(bounds.CentreX(), bounds.y + bounds.height - 22);
}

void DismissNotice(const XSession& x, bool withEscape)
{
    const Window notice = WaitForBox(x, "Information");
    // On a bare display nothing else gives the box the keyboard focus; a window manager does.
    x.Focus(notice);
    x.Key(withEscape ? "Escape" : "Return");
    // Waits up to Patience for the Information caption to leave the mapped windows; if it does
    // not, the key went elsewhere.
    if (!x.WaitUntilGone("Information"))
        throw std::runtime_error("the notice took no key: it has no keyboard focus");
}

void StartDrag(const XSession& x, int fromX, int fromY, int stepX, int stepY)
{
    x.MoveMouse(fromX, fromY);
    // The pauses let the pointer settle and the cursor over the window be drawn before its
    // fingerprint is taken. A later change then shows the move cursor rather than the pointer's
    // arrival.
    Sleep(300ms);
    const std::string cursor = x.CursorFingerprint();
    x.Press(1);
    Sleep(300ms);
    x.MoveMouse(fromX + stepX, fromY + stepY);
    // If the cursor never changes, WaitFor gives up after Patience and the drag goes on anyway.
    if (x.WindowManaged())
        WaitFor([&] { return x.CursorFingerprint() != cursor; });
    else
        Sleep(500ms);
}

void Drag(const XSession& x, int fromX, int fromY, int byX, int byY)
{
    // There are five steps. The first, sent by StartDrag, is byX / 5, and each later step goes to
    // byX * step / 5 from the start. For byX 103 the pointer reaches 20, 41, 61, 82 and 103 pixels
    // along, ending exactly on the target.
    constexpr int Steps = 5;
    StartDrag(x, fromX, fromY, byX / Steps, byY / Steps);
    for (int step = 2; step <= Steps; ++step) {
        Sleep(150ms);
        x.MoveMouse(fromX + byX * step / Steps, fromY + byY * step / Steps);
    }
    // Pauses so the last move is handled before the button goes up.
    Sleep(350ms);
    x.Release(1);
}

std::vector<std::string> GameStart(const GameFolder& folder, std::string_view command)
{
    return {"cmd=" + std::string(command), "cwd=" + WindowsPath(folder.Path())};
}

} // namespace e2e
