#pragma once
// Looks at the screen for what a player would see: a window showing fire colours, the menu's picture, a plain
// colour, and how often a burning window's picture changes.

#include "driver/XSession.h"

#include <functional>
#include <optional>

namespace bench {

using e2e::Clock;
using e2e::Rect;
using e2e::XSession;

// Red, orange or yellow as the fire's colour table has them (cold cells included); not black, green or white.
bool IsFireColour(e2e::Rgb colour);
// Four rows across the window just above its centre line, beside the caption: the fire is there from its first
// frame on.
Rect FireStrip(const Rect& window);
bool ShowsFire(const XSession& x, const Rect& window);
// Most of the pixels across the middle of `window` have `colour`.
bool ShowsColour(const XSession& x, const Rect& window, e2e::Rgb colour);
// Most of the menu picture's own pixels (all but its background colour) on three rows are on screen.
bool ShowsMenuPicture(const XSession& x, const Rect& window, const e2e::Image& picture);

// Polls `shown` about once a millisecond; the moment it first held (taken after the look), or nothing.
std::optional<Clock::time_point> WhenShown(const std::function<bool()>& shown, Clock::duration timeout);

struct ScreenChanges {
    int samples = 0;
    int changes = 0;  // samples whose row differs from the one before: frames that reached the screen
    double seconds = 0;
};
// Reads one row of the fire, 24 pixels above the centre line, a few thousand times a second for `duration`, and
// counts how often it changed.
ScreenChanges CountFrames(const XSession& x, const Rect& window, Clock::duration duration);

} // namespace bench
