#pragma once
// How the tests wait: for a state (a window shown or painted, a window gone, a file written, a process ended), never
// for a time. Each wait gives up only at a failure limit far beyond what a busy machine needs.

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The failure limit of every wait: reached only when the awaited state never comes, however loaded the machine.
inline constexpr Clock::duration Patience = 60s;

inline void Sleep(Clock::duration duration)
{
    std::this_thread::sleep_for(duration);
}

// Polls `condition` every 50 ms until it holds or `timeout` passes; tells which.
template <typename Condition>
bool WaitFor(Condition condition, Clock::duration timeout = Patience)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        Sleep(50ms);
    }
}

} // namespace e2e
