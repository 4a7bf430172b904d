#include "Probes.h"

#include <algorithm>

namespace bench {

namespace {

constexpr e2e::Rgb MenuBackground{128, 64, 0};

bool MostlyMatch(int matching, int counted)
{
    return counted > 0 && matching * 10 >= counted * 9;
}

} // namespace

bool IsFireColour(e2e::Rgb colour)
{
    return colour.r >= 32 && colour.g <= colour.r && colour.b < colour.r;
}

Rect FireStrip(const Rect& window)
{
    return {window.x, window.y + window.height / 2 - 24, window.width, 4};
}

bool ShowsFire(const XSession& x, const Rect& window)
{
    const e2e::Image strip = x.Grab(FireStrip(window));
    return std::count_if(strip.pixels.begin(), strip.pixels.end(), IsFireColour) >= 100;
}

bool ShowsColour(const XSession& x, const Rect& window, e2e::Rgb colour)
{
    const e2e::Image row = x.Grab({window.x + window.width / 4, window.CentreY(), window.width / 2, 1});
    return MostlyMatch(static_cast<int>(std::count(row.pixels.begin(), row.pixels.end(), colour)),
                       static_cast<int>(row.pixels.size()));
}

bool ShowsMenuPicture(const XSession& x, const Rect& window, const e2e::Image& picture)
{
    int counted = 0, matching = 0;
    for (const int y : {window.height / 4, window.height / 2, window.height * 3 / 4}) {
        const e2e::Image row = x.Grab({window.x, window.y + y, std::min(window.width, picture.width), 1});
        for (int column = 0; column < row.width; ++column) {
            const e2e::Rgb expected = picture.At(column, y);
            if (expected == MenuBackground)
                continue;
            ++counted;
            matching += row.At(column, 0) == expected;
        }
    }
    return MostlyMatch(matching, counted);
}

std::optional<Clock::time_point> WhenShown(const std::function<bool()>& shown, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (shown())
            return Clock::now();
        e2e::Sleep(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

ScreenChanges CountFrames(const XSession& x, const Rect& window, Clock::duration duration)
{
    // Frame row y and row 2R - 1 - y show heat row y, R being half the client height.
    const int upper = window.height / 2 - 24, lower = window.height / 2 * 2 - 1 - upper;
    ScreenChanges result;
    std::vector<e2e::Rgb> previous;
    const auto start = Clock::now();
    while (Clock::now() - start < duration) {
        const e2e::Image rows = x.Grab({window.x, window.y + upper, window.width, lower - upper + 1});
        std::vector<e2e::Rgb> sample;
        int compared = 0, differing = 0;
        for (int column = 0; column < rows.width; ++column) {
            const e2e::Rgb above = rows.At(column, 0), below = rows.At(column, lower - upper);
            sample.push_back(above);
            if (IsFireColour(above) && IsFireColour(below)) {
                ++compared;
                differing += above != below;
            }
        }
        ++result.samples;
        // The caption's smoothed edges differ between the rows in every frame; a frame after the next differs almost
        // everywhere.
        result.torn += differing * 2 > compared;
        if (!previous.empty() && sample != previous)
            ++result.changes;
        previous = std::move(sample);
        e2e::Sleep(std::chrono::milliseconds(2));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace bench
