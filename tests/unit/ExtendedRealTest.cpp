/*
 * Tests conversion between double and the 10-byte extended real in both directions. Each class of
 * double must round-trip exactly: normal, zero of either sign, the extremes, subnormal and
 * infinity. NaN must stay NaN. The 11 extra significand bits must be rounded once, to nearest with
 * ties to even. Extended builds the stored bytes: a 64-bit significand with an explicit leading
 * bit, low byte first, then the 16-bit sign-and-exponent word.
 */
#include "toolkit/ExtendedReal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Significand bytes go into 0..7 low first, and the sign bit with the 15-bit exponent into bytes
// 8..9, also low first.
ExtendedBytes Extended(uint16_t signAndExponent, uint64_t significand)
{
    ExtendedBytes bytes{};
    for (int k = 0; k < 8; ++k)
        bytes[k] = static_cast<uint8_t>(significand >> (8 * k));
    bytes[8] = static_cast<uint8_t>(signAndExponent);
    bytes[9] = static_cast<uint8_t>(signAndExponent >> 8);
    return bytes;
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(ExtendedReal, EveryKindOfDoubleConvertsExactlyBothWays)
{
    struct Case { double value; uint16_t signAndExponent; uint64_t significand; };
    // The exponent bias is 0x3FFF, so 1.0 has only the top significand bit set. -2.5 = -1.25 x 2^1
    // gives 0xC000 and 0xA0... Subnormal doubles become normal extended values: denorm_min =
    // 2^-1074 has exponent 16383 - 1074 = 0x3BCD.
    const Case cases[] = {
        {1.0, 0x3FFF, 0x8000000000000000},
        {-2.5, 0xC000, 0xA000000000000000},
        {0.1, 0x3FFB, 0xCCCCCCCCCCCCD000},
        {0.0, 0x0000, 0},
        {-0.0, 0x8000, 0},
        {std::numeric_limits<double>::max(), 0x43FE, 0xFFFFFFFFFFFFF800},
        {std::numeric_limits<double>::min(), 0x3C01, 0x8000000000000000},
        {std::numeric_limits<double>::denorm_min(), 0x3BCD, 0x8000000000000000},
        {-3 * std::numeric_limits<double>::denorm_min(), 0xBBCE, 0xC000000000000000},
        {Infinity, 0x7FFF, 0x8000000000000000},
        {-Infinity, 0xFFFF, 0x8000000000000000},
    };
    for (const Case& c : cases) {
        const ExtendedBytes stored = Extended(c.signAndExponent, c.significand);
        EXPECT_EQ(DoubleToExtended(c.value), stored) << c.value;
        // Bit patterns, so that the sign of zero counts.
        EXPECT_EQ(std::bit_cast<uint64_t>(ExtendedToDouble(stored)), std::bit_cast<uint64_t>(c.value)) << c.value;
    }
}

TEST(ExtendedReal, NaNStaysNaN)
{
    // A quiet NaN is written with the top two significand bits set; a NaN read back with any
    // payload, of either sign, must still give NaN.
    EXPECT_EQ(DoubleToExtended(std::numeric_limits<double>::quiet_NaN()), Extended(0x7FFF, 0xC000000000000000));
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Extended(0x7FFF, 0xC000000000000001))));
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Extended(0xFFFF, 0x8000000000000001))));
}

TEST(ExtendedReal, ExtraPrecisionRoundsOnceToTheNearestDoubleTiesToEven)
{
    constexpr double Tiny = std::numeric_limits<double>::denorm_min();
    struct Case { const char* name; uint16_t signAndExponent; uint64_t significand; double expected; };
    // A double keeps 53 of the 64 significand bits, so 0x400 in the low bits is exactly half an
    // ulp of 1.0, and the tie goes to the even neighbour. 0x3BCC with only the top bit is 2^-1075,
    // half of denorm_min, and ties down to 0. The unnormal (top bit clear) 0x4000 / 0x40... is 0.5
    // x 2^1 = 1.
    const Case cases[] = {
        {"half way above 1 goes to the even 1", 0x3FFF, 0x8000000000000400, 1.0},
        {"half way above an odd double goes up", 0x3FFF, 0x8000000000000C00, 1.0 + 0x1p-51},
        {"just past half way goes up", 0x3FFF, 0x8000000000000401, 1.0 + 0x1p-52},
        {"sign is kept", 0xBFFF, 0x8000000000000401, -(1.0 + 0x1p-52)},
        {"beyond the largest double", 0x43FF, 0x8000000000000000, Infinity},
        {"half the smallest subnormal goes to zero", 0x3BCC, 0x8000000000000000, 0.0},
        {"just over half the smallest subnormal", 0x3BCC, 0x8000000000000001, Tiny},
        // 3.5 - 2^-60 units of the smallest subnormal: rounding to 53 bits first would give 3.5, then 4.
        {"subnormal rounded once", 0x3BCE, 0xDFFFFFFFFFFFFFFC, 3 * Tiny},
        {"extended denormal", 0x0000, 0x0000000000000001, 0.0},
        {"unnormal with a large exponent", 0x4000, 0x4000000000000000, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtendedToDouble(Extended(c.signAndExponent, c.significand)), c.expected) << c.name;
}

} // namespace
