#pragma once
// The runtime's random generator: one 32-bit linear congruential state for the whole process.
// Only the fire's seeding draws from it, always on the user-interface thread.

#include <cstdint>

extern uint32_t RandSeed;

// Advances the state, then maps it onto 0 .. n-1 by the upper half of the 64-bit product.
uint32_t Random(uint32_t n);

// Advances the state, then gives it as a fraction in [0, 1).
double RandomReal();

// Sets the state to the milliseconds since UTC midnight.
void Randomize();

// Replaces the clock that Randomize reads (for tests); nullptr restores the system clock.
void SetRandomizeClock(uint32_t (*msSinceUtcMidnight)());
