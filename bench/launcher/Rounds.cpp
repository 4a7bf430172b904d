#include "Rounds.h"

#include "CpuHog.h"
#include "ProcessTimes.h"
#include "driver/Launcher.h"

#include <thread>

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

// Both windows are centred: this point lies on the flame (or the first window) and on the revolver's frame (or the
// ellipse) that follows.
int PressX(const Rect& first)
{
    return first.CentreX() - 14;
}
int PressY(const Rect& first)
{
    return first.CentreY() - 30;
}

// Processor time of the program and of the X server, in milliseconds per second over CpuSpan.
void MeasureDisplayCpu(RoundFigures& figures, pid_t program)
{
    const auto server = XServer();
    const auto programBefore = CpuTime(program);
    const auto serverBefore = server ? CpuTime(*server) : std::chrono::milliseconds{};
    const auto start = Clock::now();
    e2e::Sleep(CpuSpan);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.FirstProgramCpu = Ms(CpuTime(program) - programBefore) / seconds;
    if (server)
        figures.FirstServerCpu = Ms(CpuTime(*server) - serverBefore) / seconds;
}

void MeasureIdle(RoundFigures& figures, pid_t program)
{
    const auto server = Wineserver();
    if (!server)
        return;
    const auto programBefore = CpuTime(program), serverBefore = CpuTime(*server);
    e2e::Sleep(IdleSpan);
    figures.IdleProgramMs = Ms(CpuTime(program) - programBefore);
    figures.IdleServerMs = Ms(CpuTime(*server) - serverBefore);
}

void DoubleClickOnFirstFrame(const XSession& x, const WindowEvents& windows, const Subject& subject,
                             Clock::time_point started, StarvedFigures& figures)
{
    const Mapped first = windows.WaitForMapped(x, subject.FirstCaption, started, 60s);
    const Rect firstBounds = x.Geometry(first.client);
    // Fire seen on the first window while it is still mapped, or the window gone (its duration passed) unseen.
    const auto seen = WhenShown(
        [&] {
            figures.FirstEndedUnseen = windows.UnmappedSince(first.topLevel, started).has_value();
            return figures.FirstEndedUnseen || ShowsFire(x, firstBounds);
        },
        60s);
    if (!seen || figures.FirstEndedUnseen)
        return;
    figures.FirstShown = Ms(*seen - started);
    const auto doubleClicked = x.PressTwice(PressX(firstBounds), PressY(firstBounds));
    const Mapped second = windows.WaitForMapped(x, subject.SecondCaption, *seen, 30s);
    const auto secondShown = WhenShown([&] { return subject.SecondShown(x, x.Geometry(second.client)); }, 30s);
    x.Release(1);
    figures.SecondShown = MsBetween(*seen, secondShown);
    figures.SecondAfterPress = MsBetween(doubleClicked, secondShown);
}

} // namespace

RoundFigures RunRound(const XSession& x, const WindowEvents& windows, const Subject& subject, bool idle)
{
    std::filesystem::remove(subject.Folder / "WolfMP.log");
    const FolderEvents folder(subject.Folder);
    RoundFigures figures;

    e2e::LauncherProcess process(subject.Program);
    const auto started = process.Started();
    const Mapped first = windows.WaitForMapped(x, subject.FirstCaption, started, 60s);
    const Rect firstBounds = x.Geometry(first.client);
    figures.FirstMapped = Ms(first.at - started);
    figures.FirstShown = MsBetween(started, WhenShown([&] { return ShowsFire(x, firstBounds); }, 20s));
    figures.FirstWindowChanges = CountFrames(x, firstBounds, 2s);
    MeasureDisplayCpu(figures, process.Pid());

    // The second press is held until the second window has come up under the mouse: let go while the first window
    // hides, it would reach no Wine window, and Wine would take the button for held.
    const auto doubleClicked = x.PressTwice(PressX(firstBounds), PressY(firstBounds));
    const Mapped second = windows.WaitForMapped(x, subject.SecondCaption, doubleClicked, 20s);
    figures.SecondMapped = Ms(second.at - doubleClicked);
    figures.FirstHidden = MsBetween(doubleClicked, windows.UnmappedSince(first.topLevel, doubleClicked));
    figures.SecondShown = MsBetween(
        doubleClicked, WhenShown([&] { return subject.SecondShown(x, x.Geometry(second.client)); }, 10s));
    x.Release(1);
    // The menu takes no press within the double-click time (Wine's default, 500 ms) of the input that brought it.
    std::this_thread::sleep_until(doubleClicked + 500ms);
    const Rect secondBounds = x.Geometry(second.client);

    if (idle) {
        x.MoveMouse(0, 0);  // off the window: no hint is waiting to show
        e2e::Sleep(1s);
        MeasureIdle(figures, process.Pid());
    }

    const auto clicked = x.Click(secondBounds.x + subject.PlayX, secondBounds.y + subject.PlayY);
    std::optional<Clock::time_point> hidden;
    e2e::WaitFor([&] { return (hidden = windows.UnmappedSince(second.topLevel, clicked)).has_value(); }, 10s);
    figures.SecondHidden = MsBetween(clicked, hidden);
    figures.GameOpened = MsBetween(clicked, folder.Opened("WolfMP.exe", clicked, 10s));
    figures.GameLogged = MsBetween(clicked, folder.Created("WolfMP.log", clicked, 10s));
    figures.ExitCode = process.Wait(10s);
    return figures;
}

StarvedFigures RunStarvedRound(const XSession& x, const WindowEvents& windows, const Subject& subject)
{
    StarvedFigures figures;
    {
        const CpuHog hog(0);
        e2e::LauncherProcess process(subject.Program, {}, {}, {}, {"taskset", "-c", "0", "nice", "-n", "15"});
        DoubleClickOnFirstFrame(x, windows, subject, process.Started(), figures);
    }
    // The program ended with `process`: its windows go with its connection.
    x.WaitUntilGone(subject.FirstCaption);
    x.WaitUntilGone(subject.SecondCaption);
    return figures;
}

} // namespace bench
