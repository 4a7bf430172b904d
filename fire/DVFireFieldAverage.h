#pragma once
// The averaging pass of the fire's burn step.

#include <cstddef>
#include <cstdint>

// For every j in [0, cells), in ascending order: B[j] and B[j + stride] become the mean, remainder
// dropped, of B[j + 2 stride - 1], B[j + 2 stride], B[j + 2 stride + 1] and B[j + 3 stride].
// B must hold cells + 3 stride bytes.
void AverageHeat(uint8_t* B, std::size_t stride, std::size_t cells);
