#pragma once
// One run of a program from its start to the game it starts, timed at every step a player sees.

#include "Probes.h"
#include "Recorders.h"
#include "Subjects.h"

#include <optional>

namespace bench {

// Milliseconds, each from the moment that starts its step; nothing where the step was not seen.
struct RoundFigures {
    // From the process start (fork of wine).
    std::optional<double> FirstMapped, FirstShown;
    // From the press that makes the double-click.
    std::optional<double> FirstHidden, SecondMapped, SecondShown;
    // From the release that ends the click on Play.
    std::optional<double> SecondHidden, GameOpened, GameLogged;
    ScreenChanges FirstWindowChanges;
    // Processor time over the idle span, of the program and of the wineserver.
    std::optional<double> IdleProgramMs, IdleServerMs;
    std::optional<int> ExitCode;
};

inline constexpr auto IdleSpan = std::chrono::seconds(10);

// Starts the program, waits for its first window, watches it for two seconds, double-clicks it, waits for the
// second window, (with `idle`: leaves it alone for IdleSpan), clicks Play and waits for the game and the end.
RoundFigures RunRound(const XSession& x, const WindowEvents& windows, const Subject& subject, bool idle);

} // namespace bench
