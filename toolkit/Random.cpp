/*
 * One process-wide linear congruential state, advanced by each draw and seeded from a clock that
 * tests can replace.
 */
#include "Random.h"

#include <chrono>

uint32_t RandSeed = 0;

namespace {

uint32_t SystemMsSinceUtcMidnight()
{
    using namespace std::chrono;
    // The system clock counts Unix time, whose days are exactly 86,400,000 ms long.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<uint32_t>(sinceEpoch.count() % 86'400'000);
}

uint32_t (*Clock)() = SystemMsSinceUtcMidnight;

uint32_t Advance()
{
    // Unsigned arithmetic wraps the state modulo 2^32.
    RandSeed = RandSeed * 134775813u + 1u;
    return RandSeed;
}

} // namespace

uint32_t Random(uint32_t n)
{
    // For example, an advanced state of 0x80000000 with n 10 gives 5; n 0 always gives 0.
    return static_cast<uint32_t>((uint64_t{Advance()} * n) >> 32);
}

double RandomReal()
{
    // 0x1p-32 is 2^-32, so the largest state gives just under 1.
    return Advance() * 0x1p-32;
}

void Randomize()
{
    RandSeed = Clock();
}

void SetRandomizeClock(uint32_t (*msSinceUtcMidnight)())
{
    Clock = msSinceUtcMidnight ? msSinceUtcMidnight : SystemMsSinceUtcMidnight;
}
