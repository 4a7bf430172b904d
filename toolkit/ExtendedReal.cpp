#include "ExtendedReal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;
constexpr int DoubleFractionBits = 52;
constexpr int LowestDoubleBit = -1074; // the last bit of the smallest subnormal
constexpr int SpecialExponent = 0x7FFF;
constexpr uint64_t IntegerBit = uint64_t{1} << 63;

ExtendedBytes Pack(bool negative, int exponent, uint64_t significand)
{
    ExtendedBytes bytes{};
    for (int k = 0; k < 8; ++k)
        bytes[k] = static_cast<uint8_t>(significand >> (8 * k));
    const int signAndExponent = (negative ? 0x8000 : 0) | exponent;
    bytes[8] = static_cast<uint8_t>(signAndExponent);
    bytes[9] = static_cast<uint8_t>(signAndExponent >> 8);
    return bytes;
}

uint64_t ShiftRightRoundingHalfToEven(uint64_t value, int count)
{
    if (count > 64)
        return 0;
    if (count == 64)
        return value > IntegerBit ? 1 : 0;
    const uint64_t kept = value >> count;
    const uint64_t rest = value & ((uint64_t{1} << count) - 1);
    const uint64_t half = uint64_t{1} << (count - 1);
    return kept + (rest > half || (rest == half && (kept & 1)) ? 1 : 0);
}

} // namespace

ExtendedBytes DoubleToExtended(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = static_cast<int>(bits >> DoubleFractionBits & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << DoubleFractionBits) - 1);

    if (exponent == 0x7FF) // infinity keeps a bare integer bit; every NaN becomes the quiet one
        return Pack(negative, SpecialExponent, fraction == 0 ? IntegerBit : IntegerBit | IntegerBit >> 1);
    if (exponent == 0) {
        if (fraction == 0)
            return Pack(negative, 0, 0);
        // A subnormal is fraction * 2^-1074; the extended real holds it normalised.
        const int shift = std::countl_zero(fraction);
        return Pack(negative, ExtendedBias + 63 + LowestDoubleBit - shift, fraction << shift);
    }
    const uint64_t significand = (uint64_t{1} << DoubleFractionBits | fraction) << (63 - DoubleFractionBits);
    return Pack(negative, exponent - DoubleBias + ExtendedBias, significand);
}

double ExtendedToDouble(std::span<const uint8_t, 10> bytes)
{
    uint64_t significand = 0;
    for (int k = 7; k >= 0; --k)
        significand = significand << 8 | bytes[k];
    const int signAndExponent = bytes[8] | bytes[9] << 8;
    const bool negative = signAndExponent & 0x8000;
    const int exponent = signAndExponent & 0x7FFF;

    double magnitude = 0;
    if (exponent == SpecialExponent) {
        magnitude = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::quiet_NaN();
    } else if (significand != 0) {
        // The value is significand * 2^scale (denormals share the exponent of the smallest normal). Rounding once,
        // here, to the bits a double holds at this magnitude leaves a conversion and a scaling that are exact.
        int scale = std::max(exponent, 1) - ExtendedBias - 63;
        const int leadingBit = scale + 63 - std::countl_zero(significand);
        const int drop = std::max(leadingBit - DoubleFractionBits, LowestDoubleBit) - scale;
        if (drop > 0) {
            significand = ShiftRightRoundingHalfToEven(significand, drop);
            scale += drop;
        }
        magnitude = std::ldexp(static_cast<double>(significand), scale);
    }
    return negative ? -magnitude : magnitude;
}
