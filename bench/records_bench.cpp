// Speed of the record-field codecs that every file read goes through.
#include "core/base/binary.h"
#include "core/units/units.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EncodeExtended(benchmark::State& state)
{
    long double v = 101.325L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::encodeExtended(v));
        // Moves the input by 0.001 each iteration, so every call encodes a different value instead
        // of the same one repeatedly.
        v += 0.001L;
    }
}
BENCHMARK(BM_EncodeExtended);

void BM_DecodeExtended(benchmark::State& state)
{
    // Encoded once before the loop, so only decodeExtended is timed, reading the same bytes on
    // every iteration.
    const auto bytes = velor::encodeExtended(-1000000.0L);
    for (auto _ : state)
        benchmark::DoNotOptimize(velor::decodeExtended(bytes.data()));
}
BENCHMARK(BM_DecodeExtended);

void BM_ConvertUnit(benchmark::State& state)
{
    long double v = 100;
    // Unlike the encode benchmark, the input stays the same on every iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(velor::convertFromBase(velor::Quantity::Temperature, 1, v));
}
BENCHMARK(BM_ConvertUnit);

} // namespace
