#include "DVFireFieldAverage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every cell the pass reads lies beyond every cell it has written so far (the lowest read of cell j,
// j + 2 stride - 1, is above both writes of every earlier cell), so a run of cells may be loaded in
// full before any of it is stored. Below a stride of 16 the run's two stores overlap: byte k gets
// the value of cell k - stride and then that of cell k, so the store to B[j + stride] goes first.

namespace {

void AverageCells(uint8_t* B, std::size_t stride, std::size_t begin, std::size_t end)
{
    for (std::size_t j = begin; j < end; ++j) {
        const uint8_t* src = B + j + 2 * stride;
        const auto mean = static_cast<uint8_t>((src[-1] + src[0] + src[1] + src[stride]) >> 2);
        B[j] = mean;
        B[j + stride] = mean;
    }
}

#if defined(__SSE2__)
// 16 cells at a time; the sums reach 1020, so they are formed in 16-bit lanes.
std::size_t AverageBlocks(uint8_t* B, std::size_t stride, std::size_t cells)
{
    const __m128i zero = _mm_setzero_si128();
    std::size_t j = 0;
    for (; j + 16 <= cells; j += 16) {
        const uint8_t* src = B + j + 2 * stride;
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - 1));
        const __m128i middle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 1));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + stride));
        const __m128i sumLow = _mm_add_epi16(
            _mm_add_epi16(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(middle, zero)),
            _mm_add_epi16(_mm_unpacklo_epi8(right, zero), _mm_unpacklo_epi8(below, zero)));
        const __m128i sumHigh = _mm_add_epi16(
            _mm_add_epi16(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(middle, zero)),
            _mm_add_epi16(_mm_unpackhi_epi8(right, zero), _mm_unpackhi_epi8(below, zero)));
        const __m128i mean = _mm_packus_epi16(_mm_srli_epi16(sumLow, 2), _mm_srli_epi16(sumHigh, 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(B + j + stride), mean);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(B + j), mean);
    }
    return j;
}
#else
std::size_t AverageBlocks(uint8_t*, std::size_t, std::size_t)
{
    return 0;
}
#endif

} // namespace

void AverageHeat(uint8_t* B, std::size_t stride, std::size_t cells)
{
    AverageCells(B, stride, AverageBlocks(B, stride, cells), cells);
}
