#include "Pictures.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace e2e {

namespace {

uint32_t Key(Rgb colour)
{
    return colour.r << 16 | colour.g << 8 | colour.b;
}

Rgb MakeRgb(int r, int g, int b)
{
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Heat by colour for the logo's fire: Intensity 130 keeps every heat within 0 to 130, and ColorTab 183 turns the
// colour table so that heat e shows the colour of base index (e - 183) mod 256.
const std::unordered_map<uint32_t, int>& FireHeats()
{
    static const std::unordered_map<uint32_t, int> heats = [] {
        std::unordered_map<uint32_t, int> table;
        for (int heat = 0; heat <= 130; ++heat) {
            const int i = (heat - 183 + 256) % 256;
            const Rgb colour = i < 32    ? MakeRgb(0, 0, 2 * i)
                               : i < 64  ? MakeRgb(0, 0, 127 - 2 * i)
                               : i < 128 ? MakeRgb(4 * (i - 64), 0, 0)
                               : i < 192 ? MakeRgb(255, 4 * (i - 128), 0)
                                         : MakeRgb(255, 255, 4 * (i - 192));
            table.emplace(Key(colour), heat);
        }
        return table;
    }();
    return heats;
}

constexpr Rgb PictureBackground{128, 64, 0};  // the picture's lower-left pixel: left out when drawn
constexpr Rgb Olive{128, 128, 0};             // the window's colour, which shows where the picture is left out

bool Inside(const std::vector<Rect>& shape, int px, int py)
{
    return std::ranges::any_of(shape, [&](const Rect& r) {
        return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
    });
}

// Calls `differs(px, py, expected)` for each pixel where `shown` is not the menu's picture drawn in `shape`.
template <typename Differs>
void CompareWithMenu(const Image& shown, const Image& picture, const std::vector<Rect>& shape, Differs differs)
{
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const Rgb drawn = picture.At(px, py);
            const Rgb expected = drawn != PictureBackground ? drawn
                                 : Inside(shape, px, py)    ? Olive
                                                            : XSession::Desktop;
            if (shown.At(px, py) != expected)
                differs(px, py, expected);
        }
}

} // namespace

std::optional<int> FireHeat(Rgb colour)
{
    const auto found = FireHeats().find(Key(colour));
    return found == FireHeats().end() ? std::nullopt : std::optional<int>(found->second);
}

bool ShowsFire(const Image& shown, const std::vector<Rect>& shape)
{
    // The shape's rectangles do not overlap.
    long inside = 0, fire = 0;
    for (const Rect& piece : shape)
        for (int py = std::max(piece.y, 0); py < std::min(piece.y + piece.height, shown.height); ++py)
            for (int px = std::max(piece.x, 0); px < std::min(piece.x + piece.width, shown.width); ++px) {
                ++inside;
                fire += FireHeat(shown.At(px, py)).has_value();
            }
    return inside > 0 && fire * 10 >= inside * 9;
}

std::vector<std::string> MenuDifferences(const Image& shown, const Image& picture, const std::vector<Rect>& shape)
{
    std::vector<std::string> differences;
    CompareWithMenu(shown, picture, shape, [&](int px, int py, Rgb expected) {
        // A stream, not a chain of "+": GCC 12 at -O2 warns falsely (-Wrestrict) about the chain.
        std::ostringstream text;
        text << '(' << px << ", " << py << ") shows " << ToString(shown.At(px, py)) << " instead of "
             << ToString(expected);
        differences.push_back(text.str());
    });
    return differences;
}

bool ShowsMenuPicture(const Image& shown, const Image& picture, const std::vector<Rect>& shape)
{
    if (shown.width != picture.width || shown.height != picture.height)
        return false;
    size_t differences = 0;
    CompareWithMenu(shown, picture, shape, [&](int, int, Rgb) { ++differences; });
    return differences * 20 < shown.pixels.size();
}

long RedPixels(const Image& shown)
{
    return std::ranges::count_if(shown.pixels, [](Rgb p) { return p.r > 180 && p.g < 90 && p.b < 90; });
}

long Changes(const Image& first, const Image& second)
{
    long changes = 0;
    for (size_t i = 0; i < std::min(first.pixels.size(), second.pixels.size()); ++i)
        changes += first.pixels[i] != second.pixels[i];
    return changes;
}

} // namespace e2e
