#pragma once
// The benchmark's printout: one line per program and round as it runs, then medians and ratios.

#include "Rounds.h"

#include <optional>
#include <vector>

namespace bench {

struct SubjectRuns {
    Subject subject;
    // One of each per counted round, in round order; nothing where the round failed.
    std::vector<std::optional<RoundFigures>> rounds;
    std::vector<std::optional<StarvedFigures>> starved;
};

void PrintRound(const Subject& subject, const RoundFigures& round);
void PrintStarved(const Subject& subject, const StarvedFigures& round);
// Medians [lowest-highest] of every figure for each program, and each launcher's ratios to the yardstick, which
// comes first: the ratio of the medians, the median of the ratios taken round by round, and those ratios.
void Report(const std::vector<SubjectRuns>& runs);

} // namespace bench
