#pragma once
// The 80-bit extended real that component streams store reals in (sign, 15-bit exponent, 64-bit significand with
// an explicit integer bit, little-endian), converted bit by bit so that no compiler's long double is relied on.

#include <array>
#include <cstdint>
#include <span>

using ExtendedBytes = std::array<uint8_t, 10>;

// Exact: every double is representable as an extended real.
ExtendedBytes DoubleToExtended(double value);

// Rounded to the nearest double; beyond the double range the result is an infinity or zero.
double ExtendedToDouble(std::span<const uint8_t, 10> bytes);
