#pragma once
// The launcher's two windows as a player finds them, and the menu's hot spots.

#include "Launcher.h"
#include "XSession.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline const std::string LogoCaption = " ";
inline const std::string MenuCaption = "The Dustvale Main Menu";
inline const std::string TitleCaption = "The-Dustvale 1.6";

struct HotSpot {
    const char* name;
    Rect bounds;  // in menu coordinates
    const char* hint;
};
inline const HotSpot Quit{"imgQuit", {24, 204, 54, 29}, "Get out of Dodge!"};
inline const HotSpot Play{"imgPlay", {208, 20, 79, 61}, "Journey back to the  Dustvale"};
inline const HotSpot Server{"imgServer", {423, 7, 203, 28}, "Start your own Dustvale server"};
inline const HotSpot Safe{"imgSafe", {310, 13, 94, 29}, "Put that safety on!"};
inline const HotSpot Website{"imgWebsite", {381, 88, 258, 155}, "Visit The Dustvale online"};
// A point on the emblem, which lies inside the menu's shape.
inline constexpr int WebsiteX = 510, WebsiteY = 165;

// The menu's background picture, read from the file the launcher embeds.
Image MenuPicture();

// Whether a grab of `window` shows it painted.
using PictureCheck = std::function<bool(const XSession& x, Window window, const Image& shown)>;
// A mapped window captioned `caption` whose picture passes `painted`: Wine maps a window before it paints it. Saves
// the picture it accepted as `<name>.png` among the artifacts, to be looked at; when none comes within `timeout`,
// saves the screen as `<name>-missing.png` and throws.
Window WaitForPicture(const XSession& x, const std::string& caption, const std::string& name,
                      const PictureCheck& painted, Clock::duration timeout = Patience);
// The logo once a frame of its fire is on screen.
Window WaitForLogo(const XSession& x);
// The menu once its picture is on screen.
Window WaitForMenu(const XSession& x);

// The menu takes no press within the double-click time (Wine's is 500 ms) of the input that skipped the logo. Wine
// may stamp that input late by as much as it lagged behind, so tests wait twice as long once the menu is shown.
inline constexpr auto HandOverQuietTime = 1s;

// Waits for the logo's fire, double-clicks it and waits for the painted menu, then for the menu to take presses;
// returns the menu's geometry.
Rect SkipToMenu(const XSession& x);
// Clicks a hot spot's centre on the menu at `menu`.
void ClickHotSpot(const XSession& x, const Rect& menu, const HotSpot& spot);
// A message box: a window with `caption` that is larger than the application's empty taskbar window.
Window WaitForBox(const XSession& x, const std::string& caption);
// The application's own window: the taskbar entry with the title, of no size (mapped as 1 x 1).
Window ApplicationWindow(const XSession& x);
// Mapped top-level windows that were not there in `before` (tool tips, boxes).
std::vector<Window> AddedWindows(const XSession& x, const std::vector<Window>& before);
// Presses the box's only button (it sits at the bottom centre).
void PressBoxButton(const XSession& x, Window box);
// Closes the Server notice with Escape or Return, and waits until it is gone.
void DismissNotice(const XSession& x, bool withEscape);
// Presses the left button at (fromX, fromY) and takes the small first step (stepX, stepY), which starts a drag. A
// later step sent before the launcher has taken the first may merge with it, and the drag then starts from there:
// under a window manager this returns once the move has begun (its move cursor shows); Wine's own move on a bare
// display shows nothing, and is given half a second.
void StartDrag(const XSession& x, int fromX, int fromY, int stepX, int stepY);
// Presses the left button at (fromX, fromY), moves by (byX, byY) in a few steps and lets go: a player's drag.
void Drag(const XSession& x, int fromX, int fromY, int byX, int byY);
// What the stand-in game records for one start with `command` from the launcher in `folder`.
std::vector<std::string> GameStart(const GameFolder& folder, std::string_view command);

} // namespace e2e
