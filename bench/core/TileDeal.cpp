// Dealing a solvable number-tile layout (draw, parity test, redraw) and the
// parity test alone.
#include <benchmark/benchmark.h>

#include "core/TileGrid.h"
#include "core/TileSolvability.h"

namespace {

void BM_RandomArr(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TileRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(TileGrid::RandomArr(n, random));
}
BENCHMARK(BM_RandomArr)->Arg(3)->Arg(10);

void BM_DetectPuzzle10x10(benchmark::State& state) {
    TileRandom random(7);
    const TileLayout layout = TileGrid::RandomArr(10, random);
    for (auto _ : state) benchmark::DoNotOptimize(detect::detect_puzzle(layout, 10, layout.ZeroRow()));
}
BENCHMARK(BM_DetectPuzzle10x10);

}  // namespace
