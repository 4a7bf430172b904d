// Times the launcher (one build or several) and the minimal Win32 program side by side, round after round, on the
// same Wine and the same virtual display, and prints medians. Run it inside tools/wine-session.sh
// (tools/run-benchmarks.sh does).
// Usage: dv_launcher_bench MINIMAL_PROGRAM STAND_IN_GAME MENU_PICTURE WORK_FOLDER ROUNDS [NAME=]LAUNCHER...
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Runs `run` and prints its figures; nothing, with the reason printed, when the round failed.
template <typename Run, typename Print>
auto Attempt(const Subject& subject, int round, const Run& run, const Print& print) -> std::optional<decltype(run())>
{
    try {
        const auto figures = run();
        print(subject, figures);
        return figures;
    } catch (const std::exception& error) {
        std::printf("%-16s round %d failed: %s\n", subject.Name.c_str(), round, error.what());
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s MINIMAL_PROGRAM STAND_IN_GAME MENU_PICTURE WORK_FOLDER ROUNDS [NAME=]LAUNCHER...\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[5]));
    try {
        const XSession x;
        const WindowEvents windows;
        std::vector<SubjectRuns> runs{{TheMinimalProgram(argv[1], argv[2], argv[4]), {}, {}}};
        for (int i = 6; i < argc; ++i) {
            const std::string launcher = argv[i];
            const size_t equals = launcher.find('=');
            const std::string name = equals == std::string::npos ? "launcher" : launcher.substr(0, equals);
            const std::string path = equals == std::string::npos ? launcher : launcher.substr(equals + 1);
            runs.push_back({TheLauncher(name, path, argv[3], argv[2], argv[4]), {}, {}});
        }
        std::printf("Per round, ms (-: not seen): start = mapped/on screen; frames on screen; cpu = program + X server "
                    "during the first window; menu = mapped/on screen; play = hidden/exe opened/log created\n");
        // Round 0 warms Wine up (its own services start with the first program) and is not counted. The launchers
        // take turns in a different order each round, after the yardstick.
        for (int round = 0; round <= rounds; ++round) {
            std::vector<SubjectRuns*> order;
            for (SubjectRuns& run : runs)
                order.push_back(&run);
            std::rotate(order.begin() + 1, order.begin() + 1 + round % (order.size() - 1), order.end());
            for (SubjectRuns* run : order) {
                const auto figures = Attempt(
                    run->subject, round, [&] { return RunRound(x, windows, run->subject, round == rounds); },
                    PrintRound);
                if (round > 0)
                    run->rounds.push_back(figures);
            }
            if (round == 0)
                continue;
            for (SubjectRuns* run : order)
                run->starved.push_back(Attempt(
                    run->subject, round, [&] { return RunStarvedRound(x, windows, run->subject); }, PrintStarved));
        }
        Report(runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dv_launcher_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
