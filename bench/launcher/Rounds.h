#pragma once
// One run of a program from its start to the game it starts, timed at every step a player sees; and one run of it
// starved of processor time, timed from its first frame to its second window after a double-click.

#include "Probes.h"
#include "Recorders.h"
#include "Subjects.h"

#include <optional>

namespace bench {

// Milliseconds, each from the moment that starts its step; nothing where the step was not seen.
struct RoundFigures {
    // From the process start (fork of wine).
    std::optional<double> FirstMapped, FirstShown;
    ScreenChanges FirstWindowChanges;
    // Processor time per second of the first window's display (the fire burning), of the program and the X server.
    std::optional<double> FirstProgramCpu, FirstServerCpu;
    // From the press that makes the double-click.
    std::optional<double> FirstHidden, SecondMapped, SecondShown;
    // From the release that ends the click on Play.
    std::optional<double> SecondHidden, GameOpened, GameLogged;
    // Processor time over the idle span, of the program and of the wineserver.
    std::optional<double> IdleProgramMs, IdleServerMs;
    std::optional<int> ExitCode;
};

inline constexpr auto IdleSpan = std::chrono::seconds(10);
inline constexpr auto CpuSpan = std::chrono::seconds(2);

// Starts the program, waits for its first window's first frame, counts its frames on screen for two seconds, reads
// the processor time of its display for CpuSpan, double-clicks it, waits for the second window, (with `idle`:
// leaves it alone for IdleSpan), clicks Play and waits for the game and the end.
RoundFigures RunRound(const XSession& x, const WindowEvents& windows, const Subject& subject, bool idle);

struct StarvedFigures {
    std::optional<double> FirstShown;  // from the process start
    bool FirstEndedUnseen = false;     // the first window went without ever showing its picture
    // The second window on screen after a double-click made as soon as the first frame showed: from that frame, and
    // from the double-click's second press.
    std::optional<double> SecondShown, SecondAfterPress;
};

// Runs the program as "taskset -c 0 nice -n 15" does, beside a CPU hog on core 0, and double-clicks its first
// window as soon as it shows its picture. The program is ended afterwards.
StarvedFigures RunStarvedRound(const XSession& x, const WindowEvents& windows, const Subject& subject);

} // namespace bench
