#pragma once
// Makes Randomize read a time that the test sets, for as long as the object lives.

#include "toolkit/Random.h"

#include <cstdint>

class FixedClock {
public:
    explicit FixedClock(uint32_t ms)
    {
        Now = ms;
        SetRandomizeClock(&Read);
    }
    ~FixedClock() { SetRandomizeClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(uint32_t ms) { Now = ms; }

private:
    static uint32_t Read() { return Now; }
    static inline uint32_t Now = 0;
};
