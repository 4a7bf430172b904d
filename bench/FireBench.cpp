// The logo's fire step against copying the same number of bytes.

#include "fire/DVFireField.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// The logo window's field: client 635 x 549, Smooth 145, Intensity 130.
void LogoField(TDVFireField& field)
{
    field.FSmooth = 145;
    field.FIntensity = 130;
    field.ResizeBuffer(635, 549);
}

void BM_BurnStep(benchmark::State& state)
{
    TDVFireField field;
    LogoField(field);
    for (auto _ : state) {
        field.BurnStep(field.FBuffer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * field.FBufferSize);
}
BENCHMARK(BM_BurnStep);

void BM_CopyOfTheField(benchmark::State& state)
{
    TDVFireField field;
    LogoField(field);
    std::vector<uint8_t> from(field.FBufferSize, 1), to(field.FBufferSize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * field.FBufferSize);
}
BENCHMARK(BM_CopyOfTheField);

} // namespace
