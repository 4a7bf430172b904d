#pragma once
// What the launcher's windows show once painted: the fire's colours on the logo, the picture on the menu, the error
// icon on a box. Wine maps a window before it paints it, so a mapped window shows none of these yet.

#include "XSession.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The heat that a frame of the logo's fire shows in `colour`; nothing for a colour that no heat of the fire has.
std::optional<int> FireHeat(Rgb colour);
// Whether `shown`, a grab of the logo whose shape is `shape`, holds a frame of the fire: nine in ten pixels of the
// shape in the fire's colours, the rest being the caption.
bool ShowsFire(const Image& shown, const std::vector<Rect>& shape);

// Where `shown` differs from the menu's `picture` drawn in `shape`: the picture's own colour wherever it is not
// background, the window's colour where it is background inside the shape, the desktop outside. One text a pixel.
std::vector<std::string> MenuDifferences(const Image& shown, const Image& picture, const std::vector<Rect>& shape);
// Whether `shown` is the menu's picture, give or take a tool tip over it.
bool ShowsMenuPicture(const Image& shown, const Image& picture, const std::vector<Rect>& shape);

// Pixels of the error icon's red; the other boxes' icons have none.
long RedPixels(const Image& shown);

// Pixels that differ between two grabs of the same area: a new frame of the fire changes thousands.
long Changes(const Image& first, const Image& second);

} // namespace e2e
