// The logo window as a player sees it while the fire burns: its shape, the fire's colours and mirror image, the
// window's black on the row frames leave alone, the caption's face, dragging, and Alt+F4.
#include "driver/Pictures.h"
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace e2e {
namespace {

constexpr int LogoWidth = 635, LogoHeight = 549;
// Frames fill rows 0 to 547: the fire's base shows on rows 273 and 274, the flames rise above and fall below.
constexpr int DrawnRows = 548, CentreRow = 273;

// A yes or no for every pixel of the logo, row-major.
using Mask = std::vector<bool>;

size_t At(int x, int y)
{
    return static_cast<size_t>(y) * LogoWidth + x;
}

struct Box {
    int left = LogoWidth, top = LogoHeight, right = -1, bottom = -1;  // inclusive; empty until something is added
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box BoundingBox(const Mask& mask, int margin)
{
    Box box;
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x)
            if (mask[At(x, y)])
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

// Pixels set in both masks, of those set in either.
double Overlap(const Mask& a, const Mask& b)
{
    long both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 0;
}

// "Corvantine" as CaptionSample draws it on a canvas of the logo's size, in the face "Dark Crystal" at the logo's
// height of -96 pixels: with the launcher's font file registered, or without it, when the system substitutes its own
// face, as it would for the logo if the launcher failed to register its font. True where the text left ink.
Mask CaptionSample(bool withFont)
{
    const BuildPaths& paths = BuildPaths::Get();
    fs::create_directories(paths.artifacts);
    const fs::path output = paths.artifacts / (withFont ? "caption-dark-crystal.pgm" : "caption-fallback.pgm");
    std::vector<std::string> arguments{WindowsPath(output), std::to_string(LogoWidth), std::to_string(LogoHeight),
                                       "Dark Crystal", "-96", "Corvantine"};
    if (withFont)
        arguments.push_back(WindowsPath(paths.assets / "font" / "DarkCrystal.ttf"));
    LauncherProcess sample(paths.captionSample, arguments);
    if (sample.Wait() != 0)
        throw std::runtime_error("CaptionSample failed");

    std::ifstream file(output, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();
    if (magic != "P5" || width != LogoWidth || height != LogoHeight || maximum != 255)
        throw std::runtime_error("CaptionSample wrote no greyscale picture of the logo's size");
    Mask ink(At(0, LogoHeight));
    for (size_t i = 0; i < ink.size(); ++i)
        ink[i] = file.get() < 255;
    return ink;
}

class LogoWindow : public testing::Test {
protected:
    XSession x;
    GameFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
    LauncherProcess launcher{folder.Launcher()};
    const Window logo = WaitForLogo(x);
    const Rect bounds = x.Geometry(logo);

    // The logo's shape, from the X shape Wine gives it.
    Mask Inside() const
    {
        Mask inside(At(0, LogoHeight));
        for (const Rect& piece : x.Shape(logo))
            for (int py = std::max(piece.y, 0); py < std::min(piece.y + piece.height, LogoHeight); ++py)
                for (int px = std::max(piece.x, 0); px < std::min(piece.x + piece.width, LogoWidth); ++px)
                    inside[At(px, py)] = true;
        return inside;
    }

    // Pixels of the logo's frames in no colour of the fire: the caption's black and its blend into the fire.
    static Mask Ink(const Image& shot, const Mask& inside)
    {
        Mask ink(At(0, LogoHeight));
        for (int py = 0; py < DrawnRows; ++py)
            for (int px = 0; px < LogoWidth; ++px)
                ink[At(px, py)] = inside[At(px, py)] && !FireHeat(shot.At(px, py));
        return ink;
    }

    // Pixels that differ between two pictures of the same area, within `where`.
    static long Changes(const Image& first, const Image& second, const Mask& where)
    {
        long changes = 0;
        for (int py = 0; py < LogoHeight; ++py)
            for (int px = 0; px < LogoWidth; ++px)
                changes += where[At(px, py)] && first.At(px, py) != second.At(px, py);
        return changes;
    }

    // Fire pixels whose mirror image is another fire colour. Wine hands a frame to X without waiting for X to have
    // copied the one before, so at hundreds of frames a second a grab may show the top of one frame above the rest
    // of the next: such a grab is no frame.
    static long TornPairs(const Image& shot, const Mask& inside)
    {
        // The caption, drawn once across the centre line, has no mirror image: nor have the pixels its edge blends.
        const Mask ink = Ink(shot, inside);
        const auto nearInk = [&](int px, int py) {
            for (int ny = std::max(py - 2, 0); ny <= std::min(py + 2, DrawnRows - 1); ++ny)
                for (int nx = std::max(px - 2, 0); nx <= std::min(px + 2, LogoWidth - 1); ++nx)
                    if (ink[At(nx, ny)])
                        return true;
            return false;
        };
        long torn = 0;
        for (int above = CentreRow, below = CentreRow + 1; above >= 0 && below < DrawnRows; --above, ++below)
            for (int px = 0; px < LogoWidth; ++px) {
                if (!inside[At(px, above)] || !inside[At(px, below)])
                    continue;
                const Rgb top = shot.At(px, above), bottom = shot.At(px, below);
                torn += top != bottom && FireHeat(top) && FireHeat(bottom) && !nearInk(px, above) &&
                        !nearInk(px, below);
            }
        return torn;
    }

    // Grabs `area` into `frame` until it shows one whole frame of the fire. False when none comes: a fire that is
    // not mirrored never shows one.
    bool WholeFrame(const Rect& area, const Mask& inside, Image& frame) const
    {
        return WaitFor([&] { return TornPairs(frame = x.Grab(area), inside) == 0; });
    }

    // Grabs `area` into `next` until it shows another whole frame of the fire than `shown`: thousands of pixels of
    // the shape change from one frame to the next. False when the fire stands still.
    bool NextFrame(const Image& shown, const Rect& area, const Mask& inside, Image& next) const
    {
        return WaitFor([&] {
            return Changes(shown, next = x.Grab(area), inside) > 5000 && TornPairs(next, inside) == 0;
        });
    }

    void SaveOnFailure(const Image& shot, const std::string& name) const
    {
        if (HasFailure())
            shot.Save((folder.Path() / (name + ".png")).string());
    }
};

TEST_F(LogoWindow, TheFireBurnsInTheFlameWithItsBaseOnTheCentreLineAndItsMirrorImageBelow)
{
    ASSERT_EQ(bounds.width, LogoWidth);
    ASSERT_EQ(bounds.height, LogoHeight);
    const Mask inside = Inside();
    std::vector<Image> shots(1);
    ASSERT_TRUE(WholeFrame(bounds, inside, shots.front())) << "no grab shows a fire mirrored below its centre line";
    while (shots.size() < 4) {
        Image next;
        ASSERT_TRUE(NextFrame(shots.back(), bounds, inside, next)) << "the fire burns: frame " << shots.size();
        shots.push_back(next);
    }
    // The caption may leave its ink here, and only here. Drawn once the fire has been seen, which ends by itself.
    const Box caption = BoundingBox(CaptionSample(true), 2);

    // Cut to the flame: the corners show the desktop, the centre does not.
    const int right = LogoWidth - 1, bottom = LogoHeight - 1;
    for (const auto& [cx, cy] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
        EXPECT_FALSE(inside[At(cx, cy)]) << cx << ", " << cy;
        EXPECT_EQ(shots[0].At(cx, cy), XSession::Desktop) << cx << ", " << cy;
    }
    EXPECT_TRUE(inside[At(LogoWidth / 2, CentreRow)]);
    EXPECT_TRUE(inside[At(530, DrawnRows)]) << "the flame reaches the last row, which frames leave as it was";
    EXPECT_NE(shots[0].At(LogoWidth / 2, CentreRow), XSession::Desktop);

    // The mean heat of every band of 30 rows, counted outward from the centre line on both sides.
    std::vector<double> bandHeat(10), bandPixels(10);
    for (size_t shot = 0; shot < shots.size(); ++shot) {
        const Image& image = shots[shot];
        long desktopInside = 0, shapeBroken = 0, foreignColours = 0, mirrorBroken = 0, lastRowNotBlack = 0;
        for (int py = 0; py < LogoHeight; ++py)
            for (int px = 0; px < LogoWidth; ++px) {
                const bool desktop = image.At(px, py) == XSession::Desktop;
                if (!inside[At(px, py)]) {
                    shapeBroken += !desktop;
                    continue;
                }
                desktopInside += desktop;
                if (py >= DrawnRows) {
                    lastRowNotBlack += image.At(px, py) != Rgb{0, 0, 0};
                    continue;
                }
                if (caption.Contains(px, py))
                    continue;
                const std::optional<int> heat = FireHeat(image.At(px, py));
                if (!heat) {
                    ++foreignColours;
                    continue;
                }
                const int band = (py <= CentreRow ? CentreRow - py : py - CentreRow - 1) / 30;
                bandHeat[band] += *heat;
                ++bandPixels[band];
            }
        // Rows 273 - y and 274 + y show the same row of the fire.
        for (int py = 0; py <= CentreRow; ++py)
            for (int px = 0; px < LogoWidth; ++px) {
                const int above = CentreRow - py, below = CentreRow + 1 + py;
                if (inside[At(px, above)] && inside[At(px, below)] && !caption.Contains(px, above) &&
                    !caption.Contains(px, below))
                    mirrorBroken += image.At(px, above) != image.At(px, below);
            }
        EXPECT_EQ(shapeBroken, 0) << "shot " << shot << ": pixels outside the shape hide the desktop";
        EXPECT_EQ(desktopInside, 0) << "shot " << shot << ": pixels inside the shape show the desktop";
        EXPECT_EQ(foreignColours, 0) << "shot " << shot << ": pixels away from the caption in no colour of the fire";
        EXPECT_EQ(mirrorBroken, 0) << "shot " << shot << ": pixels that differ from their mirror image";
        EXPECT_EQ(lastRowNotBlack, 0) << "shot " << shot << ": pixels of the last row, which no frame draws, not black";
        SaveOnFailure(image, "shot-" + std::to_string(shot));
    }
    for (size_t band = 1; band < bandHeat.size(); ++band)
        EXPECT_GT(bandHeat[0] / bandPixels[0], bandHeat[band] / bandPixels[band])
            << "the 30 rows on each side of the centre line are the hottest; band " << band << " is hotter";
}

TEST_F(LogoWindow, TheCaptionIsDrawnInTheLaunchersOwnFont)
{
    // The caption's black, and its blend into the fire at its edges, are the logo's only pixels in no colour of the
    // fire. Their pattern must be the text as drawn in "Dark Crystal" from the launcher's font file, not as drawn in
    // the face the system puts in its place: the two share no more than a sixth of their ink.
    const Image shot = x.Grab(bounds);
    const Mask ink = Ink(shot, Inside());
    const Mask darkCrystal = CaptionSample(true);
    const Mask fallback = CaptionSample(false);
    ASSERT_LT(Overlap(darkCrystal, fallback), 0.5) << "the fallback face must look different for this test to tell";
    const double withFont = Overlap(ink, darkCrystal), withoutFont = Overlap(ink, fallback);
    EXPECT_GT(withFont, 0.9);
    EXPECT_LT(withoutFont, 0.5);
    SaveOnFailure(shot, "logo");
}

TEST_F(LogoWindow, DraggingMovesTheLogoWhileTheFireBurnsOn)
{
    // Pressed on the fire left of the caption; the first step starts the drag, and the window follows every later
    // step of 15 x 10 pixels.
    const int pressX = bounds.x + 60, pressY = bounds.y + CentreRow;
    StartDrag(x, pressX, pressY, 5, 5);
    for (int step = 1; step <= 6; ++step) {
        x.MoveMouse(pressX + 5 + 15 * step, pressY + 5 + 10 * step);
        Sleep(100ms);
    }
    Rect held;
    EXPECT_TRUE(WaitFor([&] {
        held = x.Geometry(logo);
        return held.x == bounds.x + 90 && held.y == bounds.y + 60;
    })) << "moved by " << held.x - bounds.x << ", " << held.y - bounds.y;
    const Mask inside = Inside();
    Image next;
    EXPECT_TRUE(NextFrame(x.Grab(held), held, inside, next)) << "the fire burns while the button is held";

    x.Release(1);
    Sleep(300ms);
    const Rect dropped = x.Geometry(logo);
    EXPECT_EQ(dropped.x, held.x);
    EXPECT_EQ(dropped.y, held.y);
    Image after;
    EXPECT_TRUE(NextFrame(x.Grab(dropped), dropped, inside, after)) << "the fire burns on after the drag";
    EXPECT_TRUE(FireHeat(after.At(LogoWidth / 2 - 250, CentreRow))) << "the fire is drawn where the logo now is";
    EXPECT_TRUE(launcher.Running());
    SaveOnFailure(after, "dropped");
}

TEST_F(LogoWindow, AltF4DuringTheFireEndsTheLauncherWithoutAMenu)
{
    x.MoveMouse(bounds.CentreX(), bounds.CentreY());
    x.Focus(logo);
    Sleep(200ms);
    x.Key("F4", {"Alt_L"});
    std::optional<int> exitCode;
    bool menuShown = false;
    WaitFor(
        [&] {
            menuShown = menuShown || x.FindWindow(MenuCaption).has_value();
            return (exitCode = launcher.Wait(0s)).has_value();
        });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(menuShown);
}

} // namespace
} // namespace e2e
