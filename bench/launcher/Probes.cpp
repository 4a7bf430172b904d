/*
 * Reads pixels back from the X screen and turns them into yes-or-no answers and counts. ShowsFire,
 * ShowsColour and ShowsMenuPicture each sample a few rows of a window and apply a threshold.
 * WhenShown polls one such test until it holds or its deadline passes, and CountFrames compares
 * raw row bytes from one sample to the next.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "Probes.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace bench {

namespace {

// Pixels of this colour in the menu picture are left out of ShowsMenuPicture's count.
constexpr e2e::Rgb MenuBackground{128, 64, 0};

// At least nine tenths, in integers without division: 9 of 10 passes, 8 of 10 fails, and nothing
// counted is false.
bool MostlyMatch(int matching, int counted)
{
    return counted > 0 && matching * 10 >= counted * 9;
}

} // namespace

bool IsFireColour(e2e::Rgb colour)
{
    // For example, (200, 200, 0) passes because green may equal red, while black fails on red
    // below 32.
    return colour.r >= 32 && colour.g <= colour.r && colour.b < colour.r;
}

Rect FireStrip(const Rect& window)
{
    // For a window 549 high the strip starts 274 - 24 = 250 rows below the top.
    return {window.x, window.y + window.height / 2 - 24, window.width, 4};
}

bool ShowsFire(const XSession& x, const Rect& window)
{
    const e2e::Image strip = x.Grab(FireStrip(window));
    return std::count_if(strip.pixels.begin(), strip.pixels.end(), IsFireColour) >= 100;
}

bool ShowsColour(const XSession& x, const Rect& window, e2e::Rgb colour)
{
    // The middle half of the centre row, so the window's edges are not sampled.
    const e2e::Image row = x.Grab({window.x + window.width / 4, window.CentreY(), window.width / 2, 1});
    return MostlyMatch(static_cast<int>(std::count(row.pixels.begin(), row.pixels.end(), colour)),
                       static_cast<int>(row.pixels.size()));
}

bool ShowsMenuPicture(const XSession& x, const Rect& window, const e2e::Image& picture)
{
    int counted = 0, matching = 0;
    // y counts from the window's top and also indexes the picture, so the picture is compared as
    // drawn at the window's top-left corner.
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
    Display* display = x.Connection();
    // The same row that FireStrip starts on.
    const int row = window.y + window.height / 2 - 24;
    ScreenChanges result;
    std::string previous, sample;
    const auto start = Clock::now();
    while (Clock::now() - start < duration) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), window.x, row, window.width, 1, AllPlanes,
                                  ZPixmap);
        if (!image)
            throw std::runtime_error("cannot read the screen");
        // The row's raw bytes, padding included, so a change is any byte that differs.
        sample.assign(image->data, static_cast<size_t>(image->bytes_per_line));
        XDestroyImage(image);
        ++result.samples;
        // The first sample has nothing to compare with, so changes are at most samples - 1.
        if (!previous.empty() && sample != previous)
            ++result.changes;
        previous.swap(sample);
        // A pause many times shorter than a frame at the goal's pace: reading without one would take both cores
        // (ours and the X server's) from the program being watched.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace bench
