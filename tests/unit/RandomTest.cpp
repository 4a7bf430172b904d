/*
 * Tests the generator whose whole state is the global RandSeed. Each draw first advances the seed
 * by the congruence. RandomReal returns the new seed over 2^32, and Random(n) returns the upper 32
 * bits of seed × n. Randomize seeds from the milliseconds since UTC midnight. The tests set
 * RandSeed directly so their draws repeat.
 */
#include "FixedClock.h"
#include "toolkit/Random.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Random, RealDrawsFollowTheCongruence)
{
    // seed' = seed * 134775813 + 1 (mod 2^32), worked out by hand from seed 0.
    const uint32_t seeds[] = {1, 134775814, 3698175007, 870078620};
    RandSeed = 0;
    for (uint32_t seed : seeds) {
        const double draw = RandomReal();
        EXPECT_EQ(RandSeed, seed);
        EXPECT_EQ(draw, seed / 4294967296.0);
    }
}

TEST(Random, IntegerDrawsTakeTheUpperHalfOfTheProduct)
{
    struct Case { uint32_t below; uint32_t seed; uint32_t draw; };
    const Case cases[] = {
        {10, 0x5F4FF6AC, 3},
        {1000, 0x2D20815D, 176},
        {0xFFFFFFFF, 0x973E7AD2, 2537454289},
    };
    RandSeed = 0xDEADBEEF;
    for (const Case& c : cases) {
        EXPECT_EQ(Random(c.below), c.draw) << c.below;
        EXPECT_EQ(RandSeed, c.seed) << c.below;
    }
}

TEST(Random, DrawBelowTwoIsTheTopBitOfTheNewSeed)
{
    RandSeed = 7;
    int ones = 0;
    for (int k = 0; k < 1000; ++k) {
        const uint32_t draw = Random(2);
        // seed × 2 shifted down 32 bits is the seed's top bit.
        EXPECT_EQ(draw, RandSeed >> 31);
        ones += static_cast<int>(draw);
    }
    // Over 1000 top bits, a count far from half would mean a skewed generator.
    EXPECT_GT(ones, 400);
    EXPECT_LT(ones, 600);
}

TEST(Random, RandomizeTakesMillisecondsSinceUtcMidnight)
{
    {
        // The fixed clock lasts only for this block, and the rest of the test uses the real clock.
        FixedClock clock(45'296'789); // 12:34:56.789
        Randomize();
        EXPECT_EQ(RandSeed, 45'296'789u);
    }
    const std::time_t now = std::time(nullptr);
    Randomize();
    const std::tm utc = *std::gmtime(&now);
    const int expectedSecond = (utc.tm_hour * 60 + utc.tm_min) * 60 + utc.tm_sec;
    EXPECT_LT(RandSeed, 86'400'000u);
    // Adding a day before the remainder keeps the difference non-negative across midnight.
    const int drift = (static_cast<int>(RandSeed / 1000) - expectedSecond + 86'400) % 86'400;
    EXPECT_LE(drift, 2);
}

} // namespace
