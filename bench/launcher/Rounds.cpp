#include <X11/Xlib.h>

#include "Rounds.h"

#include "ProcessTimes.h"
#include "driver/Launcher.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace bench {

namespace {

using namespace std::chrono_literals;

double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::optional<double> MsBetween(Clock::time_point from, std::optional<Clock::time_point> to)
{
    if (!to)
        return std::nullopt;
    return Ms(*to - from);
}

// The window on the root that holds `client`: the client itself without a window manager, its frame with one.
Window TopLevelOf(const XSession& x, Window client)
{
    Window root = 0, parent = client, *children = nullptr;
    unsigned count = 0;
    for (Window window = client;; window = parent) {
        if (!XQueryTree(x.Connection(), window, &root, &parent, &children, &count))
            return client;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
    }
}

struct Mapped {
    Window client;    // the program's window: its caption and its place on screen
    Window topLevel;  // what X maps and unmaps on the root: the client, or a window manager's frame around it
    Clock::time_point at;
};

// The first window captioned `caption` whose top-level window X mapped at or after `since`.
Mapped WaitForMapped(const XSession& x, const WindowEvents& windows, const std::string& caption,
                     Clock::time_point since, Clock::duration timeout)
{
    std::set<Window> others;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        for (const auto& [window, at] : windows.MappedSince(since)) {
            if (others.contains(window))
                continue;
            for (const Window client : x.WindowsNamed(caption))
                if (TopLevelOf(x, client) == window)
                    return {client, window, at};
            others.insert(window);
        }
        e2e::Sleep(1ms);
    }
    throw std::runtime_error("no window captioned \"" + caption + "\" was mapped");
}

// The second press makes the double-click; its release waits until the second window has come up under the mouse.
// Let go while the first window hides, it would reach no Wine window, and Wine would take the button for held.
Clock::time_point PressTwice(const XSession& x, int atX, int atY)
{
    x.MoveMouse(atX, atY);
    e2e::Sleep(50ms);
    x.Press(1);
    e2e::Sleep(20ms);
    x.Release(1);
    e2e::Sleep(40ms);
    const auto second = Clock::now();
    x.Press(1);
    return second;
}

Clock::time_point Click(const XSession& x, int atX, int atY)
{
    x.MoveMouse(atX, atY);
    e2e::Sleep(50ms);
    x.Press(1);
    e2e::Sleep(30ms);
    const auto released = Clock::now();
    x.Release(1);
    return released;
}

void MeasureIdle(RoundFigures& figures)
{
    const auto program = OnlyChild();
    const auto server = Wineserver();
    if (!program || !server)
        return;
    const auto programBefore = CpuTime(*program), serverBefore = CpuTime(*server);
    e2e::Sleep(IdleSpan);
    figures.IdleProgramMs = Ms(CpuTime(*program) - programBefore);
    figures.IdleServerMs = Ms(CpuTime(*server) - serverBefore);
}

} // namespace

RoundFigures RunRound(const XSession& x, const WindowEvents& windows, const Subject& subject, bool idle)
{
    std::filesystem::remove(subject.Folder / "WolfMP.log");
    const FolderEvents folder(subject.Folder);
    RoundFigures figures;

    e2e::LauncherProcess process(subject.Program);
    const auto started = process.Started();
    const Mapped first = WaitForMapped(x, windows, subject.FirstCaption, started, 60s);
    const Rect firstBounds = x.Geometry(first.client);
    figures.FirstMapped = Ms(first.at - started);
    figures.FirstShown = MsBetween(started, WhenShown([&] { return ShowsFire(x, firstBounds); }, 20s));
    figures.FirstWindowChanges = CountFrames(x, firstBounds, 2s);

    // Both windows are centred: this point lies on the flame (or the first window) and on the revolver's frame (or
    // the ellipse) that follows.
    const auto doubleClicked = PressTwice(x, firstBounds.CentreX() - 14, firstBounds.CentreY() - 30);
    const Mapped second = WaitForMapped(x, windows, subject.SecondCaption, doubleClicked, 20s);
    figures.SecondMapped = Ms(second.at - doubleClicked);
    figures.FirstHidden = MsBetween(doubleClicked, windows.UnmappedSince(first.topLevel, doubleClicked));
    figures.SecondShown = MsBetween(
        doubleClicked, WhenShown([&] { return subject.SecondShown(x, x.Geometry(second.client)); }, 10s));
    x.Release(1);
    e2e::Sleep(300ms);  // a window that came up under the held button may have begun a drag; the release ends it
    const Rect secondBounds = x.Geometry(second.client);

    if (idle) {
        x.MoveMouse(0, 0);  // off the window: no hint is waiting to show
        e2e::Sleep(1s);
        MeasureIdle(figures);
    }

    const auto clicked = Click(x, secondBounds.x + subject.PlayX, secondBounds.y + subject.PlayY);
    std::optional<Clock::time_point> hidden;
    e2e::WaitFor([&] { return (hidden = windows.UnmappedSince(second.topLevel, clicked)).has_value(); }, 10s);
    figures.SecondHidden = MsBetween(clicked, hidden);
    figures.GameOpened = MsBetween(clicked, folder.Opened("WolfMP.exe", clicked, 10s));
    figures.GameLogged = MsBetween(clicked, folder.Created("WolfMP.log", clicked, 10s));
    figures.ExitCode = process.Wait(10s);
    return figures;
}

} // namespace bench
