// Times the launcher and the minimal Win32 program side by side, round after round, on the same Wine and the same
// virtual display, and prints medians. Run it inside tools/wine-session.sh (tools/run-benchmarks.sh does).
// Usage: dv_launcher_bench LAUNCHER MINIMAL_PROGRAM STAND_IN_GAME MENU_PICTURE WORK_FOLDER [ROUNDS]
#include "Rounds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bench;
using Rounds = std::vector<RoundFigures>;
using Figure = std::function<std::optional<double>(const RoundFigures&)>;

struct Summary {
    double median = 0, low = 0, high = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<Summary> Summarise(const Rounds& rounds, const Figure& figure)
{
    std::vector<double> values;
    for (const RoundFigures& round : rounds)
        if (const auto value = figure(round))
            values.push_back(*value);
    if (values.empty())
        return std::nullopt;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return Summary{Median(values), *low, *high};
}

std::string Text(const std::optional<Summary>& summary, const char* unit)
{
    if (!summary)
        return "not seen";
    char text[64];
    std::snprintf(text, sizeof text, "%6.0f %s [%.0f-%.0f]", summary->median, unit, summary->low, summary->high);
    return text;
}

// The launcher's and the minimal program's figures of the same round, for ratios taken round by round: on a shared
// machine both programs of a round meet the same load, while medians taken apart may come from different moments.
using Pairs = std::vector<std::pair<RoundFigures, RoundFigures>>;

std::optional<double> MedianRatio(const Pairs& pairs, const Figure& figure)
{
    std::vector<double> ratios;
    for (const auto& [ours, theirs] : pairs) {
        const auto a = figure(ours), b = figure(theirs);
        if (a && b && *b > 0)
            ratios.push_back(*a / *b);
    }
    if (ratios.empty())
        return std::nullopt;
    return Median(ratios);
}

void Row(const char* what, const Rounds& launcher, const Rounds& minimal, const Pairs& pairs, const Figure& figure,
         const char* goal = "", const char* unit = "ms")
{
    const auto ours = Summarise(launcher, figure), theirs = Summarise(minimal, figure);
    std::string ratio;
    if (ours && theirs && theirs->median > 0) {
        char text[48];
        const auto byRound = MedianRatio(pairs, figure);
        std::snprintf(text, sizeof text, byRound ? "%.2fx (%.2fx)" : "%.2fx", ours->median / theirs->median,
                      byRound ? *byRound : 0.0);
        ratio = text;
    }
    std::printf("  %-46s %-22s %-22s %-15s %s\n", what, Text(ours, unit).c_str(), Text(theirs, unit).c_str(),
                ratio.c_str(), goal);
}

double ChangesPerSecond(const ScreenChanges& changes)
{
    return changes.seconds > 0 ? changes.changes / changes.seconds : 0;
}

double SamplesPerSecond(const ScreenChanges& changes)
{
    return changes.seconds > 0 ? changes.samples / changes.seconds : 0;
}

void Report(const Rounds& launcher, const Rounds& minimal, const Pairs& pairs)
{
    std::printf("\nMedians [lowest-highest] of %zu launcher and %zu minimal-program rounds\n", launcher.size(),
                minimal.size());
    std::printf("  %-46s %-22s %-22s %-15s %s\n", "", "launcher", "minimal program", "ratio (by round)", "goal");
    const auto row = [&](const char* what, const Figure& figure, const char* goal = "", const char* unit = "ms") {
        Row(what, launcher, minimal, pairs, figure, goal, unit);
    };
    std::printf("Start-up, from the process start\n");
    row("first window mapped by X", [](auto& r) { return r.FirstMapped; });
    row("first fire frame / painted window on screen", [](auto& r) { return r.FirstShown; }, "ratio <= 1.15");
    std::printf("Double-click on the burning logo, from the second press\n");
    row("logo / first window unmapped (the handler runs)", [](auto& r) { return r.FirstHidden; });
    row("menu / second window mapped by X", [](auto& r) { return r.SecondMapped; });
    row("menu / second window on screen", [](auto& r) { return r.SecondShown; }, "ratio <= 2");
    std::printf("Click on Play, from the release\n");
    row("menu / second window unmapped", [](auto& r) { return r.SecondHidden; });
    row("WolfMP.exe opened (the process is being made)", [](auto& r) { return r.GameOpened; }, "< 50 ms");
    row("WolfMP.log created (the game's own code runs)", [](auto& r) { return r.GameLogged; });
    std::printf("First window on screen, sampled for 2 s after it first showed\n");
    row("changes per second", [](auto& r) { return ChangesPerSecond(r.FirstWindowChanges); }, "", "/s");
    row("samples taken per second", [](auto& r) { return SamplesPerSecond(r.FirstWindowChanges); }, "", "/s");
    row("samples that caught a frame half drawn",
        [](auto& r) { return static_cast<double>(r.FirstWindowChanges.torn); }, "", "");
    std::printf("Idle second window, processor time over %lld s\n",
                static_cast<long long>(std::chrono::seconds(IdleSpan).count()));
    row("the program's Wine process", [](auto& r) { return r.IdleProgramMs; }, "0 beyond minimal");
    row("the wineserver meanwhile", [](auto& r) { return r.IdleServerMs; });
}

void PrintRound(const Subject& subject, const RoundFigures& r)
{
    const auto ms = [](const std::optional<double>& value) { return value ? *value : -1.0; };
    std::printf("%-16s start %5.0f/%5.0f  menu %4.0f/%4.0f  play %4.0f/%4.0f/%4.0f  screen %3.0f/s (%d torn)  exit "
                "%s%s\n",
                subject.Name.c_str(), ms(r.FirstMapped), ms(r.FirstShown), ms(r.SecondMapped), ms(r.SecondShown),
                ms(r.SecondHidden), ms(r.GameOpened), ms(r.GameLogged), ChangesPerSecond(r.FirstWindowChanges),
                r.FirstWindowChanges.torn, r.ExitCode ? std::to_string(*r.ExitCode).c_str() : "none (still running)",
                r.IdleProgramMs ? "  (idle measured)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s LAUNCHER MINIMAL_PROGRAM STAND_IN_GAME MENU_PICTURE WORK_FOLDER [ROUNDS]\n",
                     argv[0]);
        return 2;
    }
    const int rounds = argc > 6 ? std::max(1, std::atoi(argv[6])) : 5;
    try {
        const XSession x;
        const WindowEvents windows;
        const Subject launcher = TheLauncher(argv[1], argv[4], argv[3], argv[5]);
        const Subject minimal = TheMinimalProgram(argv[2], argv[3], argv[5]);
        Rounds launcherRounds, minimalRounds;
        Pairs pairs;
        std::printf("Per round, ms (-1: not seen): start = mapped/on screen; menu = mapped/on screen; play = hidden/exe "
                    "opened/log created\n");
        // Round 0 warms Wine up (its own services start with the first program) and is not counted.
        for (int round = 0; round <= rounds; ++round) {
            std::optional<RoundFigures> ofRound[2];
            for (const Subject* subject : {&launcher, &minimal}) {
                try {
                    const RoundFigures figures = RunRound(x, windows, *subject, round == rounds);
                    PrintRound(*subject, figures);
                    if (round > 0)
                        (subject == &launcher ? launcherRounds : minimalRounds).push_back(figures);
                    ofRound[subject == &launcher ? 0 : 1] = figures;
                } catch (const std::exception& error) {
                    std::printf("%-16s round %d failed: %s\n", subject->Name.c_str(), round, error.what());
                }
                e2e::Sleep(std::chrono::seconds(1));
            }
            if (round > 0 && ofRound[0] && ofRound[1])
                pairs.emplace_back(*ofRound[0], *ofRound[1]);
        }
        Report(launcherRounds, minimalRounds, pairs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dv_launcher_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
