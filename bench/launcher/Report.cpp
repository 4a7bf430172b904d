/*
 * Turns the per-round figures of every subject into summary rows. runs.front() is the yardstick
 * that every other subject is measured against. Each figure is a function that picks one optional
 * value out of a round; Values gathers it over the rounds that succeeded and had it, and Text
 * prints the median with its range. Row adds two ratios per launcher, one of the medians and one
 * the median of the ratios taken round by round. PrintRound and PrintStarved print a single run as
 * it finishes.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

namespace {

using Figure = std::function<std::optional<double>(const RoundFigures&)>;
using StarvedFigure = std::function<std::optional<double>(const StarvedFigures&)>;

struct Summary {
    double median = 0, low = 0, high = 0;
};

// An even count averages the middle two: {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 =
// 2.5. Every caller passes a non-empty vector.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Figures, typename Of>
std::vector<double> Values(const std::vector<std::optional<Figures>>& rounds, const Of& figure)
{
    std::vector<double> values;
    // Rounds that failed, and figures a round did not see, are left out.
    for (const auto& round : rounds)
        if (round)
            if (const auto value = figure(*round))
                values.push_back(*value);
    return values;
}

std::string Text(const std::vector<double>& values)
{
    // For example, {10, 30, 20} prints as "    20 [10-30]".
    if (values.empty())
        return "not seen";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%6.0f [%.0f-%.0f]", Median(values), *low, *high);
    return text;
}

// A launcher's figure over the yardstick's of the same round: on a shared machine both meet the same load, while
// medians taken apart may come from different moments.
std::vector<double> RatiosByRound(const SubjectRuns& ours, const SubjectRuns& yardstick, const Figure& figure)
{
    std::vector<double> ratios;
    // Index i of both vectors is the same round, since Main appends one entry per subject for each
    // counted round.
    for (size_t i = 0; i < ours.rounds.size() && i < yardstick.rounds.size(); ++i) {
        if (!ours.rounds[i] || !yardstick.rounds[i])
            continue;
        const auto a = figure(*ours.rounds[i]), b = figure(*yardstick.rounds[i]);
        // A ratio needs both figures and a yardstick above zero, so pairs with a yardstick of 0
        // are dropped.
        if (a && b && *b > 0)
            ratios.push_back(*a / *b);
    }
    return ratios;
}

// With yardstick median 100, launcher median 130 and round ratios 1.2, 1.4, 1.3, the launcher's
// ratio column reads "1.30x (1.30x)"; it stays blank when either side saw nothing.
void Row(const std::vector<SubjectRuns>& runs, const char* what, const Figure& figure, const char* goal = "")
{
    std::printf("  %-46s", what);
    for (const SubjectRuns& run : runs)
        std::printf(" %-20s", Text(Values(run.rounds, figure)).c_str());
    const auto yardstick = Values(runs.front().rounds, figure);
    for (size_t i = 1; i < runs.size(); ++i) {
        const auto ours = Values(runs[i].rounds, figure);
        const auto byRound = RatiosByRound(runs[i], runs.front(), figure);
        char text[48] = "";
        if (!ours.empty() && !yardstick.empty() && Median(yardstick) > 0 && !byRound.empty())
            std::snprintf(text, sizeof text, "%.2fx (%.2fx)", Median(ours) / Median(yardstick), Median(byRound));
        std::printf(" %-15s", text);
    }
    std::printf(" %s\n", goal);
}

// The ratios of each launcher round by round, for the figures whose goals are ratios.
void RatioRounds(const std::vector<SubjectRuns>& runs, const char* what, const Figure& figure)
{
    std::printf("  %-46s", what);
    for (size_t i = 1; i < runs.size(); ++i) {
        std::printf(" %s:", runs[i].subject.Name.c_str());
        // Rounds without a ratio are skipped, so the position in this list need not match the
        // round number.
        for (const double ratio : RatiosByRound(runs[i], runs.front(), figure))
            std::printf(" %.2f", ratio);
    }
    std::printf("\n");
}

// Like Row but over the starved rounds, with no ratio column.
void StarvedRow(const std::vector<SubjectRuns>& runs, const char* what, const StarvedFigure& figure,
                const char* goal = "")
{
    std::printf("  %-46s", what);
    for (const SubjectRuns& run : runs)
        std::printf(" %-20s", Text(Values(run.starved, figure)).c_str());
    std::printf(" %s\n", goal);
}

// Zero seconds gives 0 instead of dividing; 240 changes in 2.0 s gives 120.
double PerSecond(int count, double seconds)
{
    return seconds > 0 ? count / seconds : 0;
}

std::string Ms(const std::optional<double>& value)
{
    // Truncated to whole milliseconds; an absent figure prints as "-".
    return value ? std::to_string(static_cast<long>(*value)) : "-";
}

} // namespace

void PrintRound(const Subject& subject, const RoundFigures& r)
{
    const ScreenChanges& screen = r.FirstWindowChanges;
    std::printf("%-16s start %s/%s  frames %.0f/s (%d grabs)  cpu %s+%s ms/s  menu %s/%s  play %s/%s/%s  exit %s%s\n",
                subject.Name.c_str(), Ms(r.FirstMapped).c_str(), Ms(r.FirstShown).c_str(),
                PerSecond(screen.changes, screen.seconds), screen.samples, Ms(r.FirstProgramCpu).c_str(),
                Ms(r.FirstServerCpu).c_str(), Ms(r.SecondMapped).c_str(), Ms(r.SecondShown).c_str(),
                Ms(r.SecondHidden).c_str(), Ms(r.GameOpened).c_str(), Ms(r.GameLogged).c_str(),
                r.ExitCode ? std::to_string(*r.ExitCode).c_str() : "none (still running)",
                r.IdleProgramMs ? "  (idle measured)" : "");
    // Flushed so each round shows as it ends even when stdout is not a terminal.
    std::fflush(stdout);
}

void PrintStarved(const Subject& subject, const StarvedFigures& r)
{
    std::printf("%-16s starved: first frame %s, then the second window on screen %s (%s after the second press)%s\n",
                subject.Name.c_str(), Ms(r.FirstShown).c_str(), Ms(r.SecondShown).c_str(),
                Ms(r.SecondAfterPress).c_str(), r.FirstEndedUnseen ? "; the first window ended unseen" : "");
    std::fflush(stdout);
}

void Report(const std::vector<SubjectRuns>& runs)
{
    // The round count is the yardstick's number of counted rounds.
    std::printf("\nMedians [lowest-highest] of %zu rounds; ratio to the %s: of the medians (median of the ratios "
                "round by round)\n  %-46s",
                runs.front().rounds.size(), runs.front().subject.Name.c_str(), "");
    for (const SubjectRuns& run : runs)
        std::printf(" %-20s", run.subject.Name.c_str());
    for (size_t i = 1; i < runs.size(); ++i)
        std::printf(" %-15s", ("ratio " + runs[i].subject.Name).c_str());
    std::printf(" goal\n");
    // Every row goes over the same runs; only the label, the figure and the goal change.
    const auto row = [&](const char* what, const Figure& figure, const char* goal = "") {
        Row(runs, what, figure, goal);
    };
    std::printf("Start-up, ms from the process start\n");
    row("first window mapped by X", [](auto& r) { return r.FirstMapped; });
    const Figure firstShown = [](auto& r) { return r.FirstShown; };
    row("first fire frame / painted window on screen", firstShown, "ratio <= 1.3");
    RatioRounds(runs, "  ratios round by round", firstShown);
    // The gap between the map and the first frame; rounds with no first frame are left out.
    row("first frame on screen after the map", [](auto& r) -> std::optional<double> {
        if (!r.FirstShown)
            return std::nullopt;
        return *r.FirstShown - *r.FirstMapped;
    });
    std::printf("First window on screen: one row read for 2 s after it first showed, then %lld s of processor time\n",
                static_cast<long long>(std::chrono::seconds(CpuSpan).count()));
    // Frames are counted as changes of the sampled row, so a frame that repeats the row's previous
    // bytes is not counted.
    row("frames on screen per second (row changes)",
        [](auto& r) { return PerSecond(r.FirstWindowChanges.changes, r.FirstWindowChanges.seconds); }, ">= 120");
    row("reads of the row per second",
        [](auto& r) { return PerSecond(r.FirstWindowChanges.samples, r.FirstWindowChanges.seconds); });
    row("the program's processor time, ms per second", [](auto& r) { return r.FirstProgramCpu; });
    row("the X server's processor time, ms per second", [](auto& r) { return r.FirstServerCpu; });
    std::printf("Double-click on the burning logo, ms from the second press\n");
    row("logo / first window unmapped (the handler runs)", [](auto& r) { return r.FirstHidden; });
    row("menu / second window mapped by X", [](auto& r) { return r.SecondMapped; });
    const Figure secondShown = [](auto& r) { return r.SecondShown; };
    row("menu / second window on screen", secondShown, "ratio <= 1.5");
    RatioRounds(runs, "  ratios round by round", secondShown);
    std::printf("Click on Play, ms from the release\n");
    row("menu / second window unmapped", [](auto& r) { return r.SecondHidden; });
    row("WolfMP.exe opened (the process is being made)", [](auto& r) { return r.GameOpened; }, "< 50 ms");
    row("WolfMP.log created (the game's own code runs)", [](auto& r) { return r.GameLogged; });
    std::printf("Idle second window, processor time in ms over %lld s (last round)\n",
                static_cast<long long>(std::chrono::seconds(IdleSpan).count()));
    row("the program's Wine process", [](auto& r) { return r.IdleProgramMs; }, "0");
    row("the wineserver meanwhile", [](auto& r) { return r.IdleServerMs; });
    std::printf("Starved: taskset -c 0 nice -n 15 beside a CPU hog on core 0, double-clicked at the first frame, ms\n");
    StarvedRow(runs, "first frame on screen, from the process start", [](auto& r) { return r.FirstShown; });
    StarvedRow(runs, "menu on screen, from the first frame", [](auto& r) { return r.SecondShown; }, "<= 1000");
    StarvedRow(runs, "menu on screen, from the second press", [](auto& r) { return r.SecondAfterPress; });
    std::printf("  %-46s", "rounds whose first window ended unseen");
    // Failed starved rounds hold no figures and are not counted here.
    for (const SubjectRuns& run : runs)
        std::printf(" %-20zu", static_cast<size_t>(std::count_if(run.starved.begin(), run.starved.end(), [](auto& r) {
                        return r && r->FirstEndedUnseen;
                    })));
    std::printf("\n");
}

} // namespace bench
