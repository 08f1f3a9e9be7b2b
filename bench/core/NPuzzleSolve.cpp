// A* on 3 x 3 boards of growing difficulty: the time of one search and the
// nodes it keeps (open + closed).
#include <benchmark/benchmark.h>

#include "core/NPuzzle.h"

namespace {

// Boards in the solver's numbering (tiles from 0, -1 empty).
const std::vector<std::vector<int>> kBoards = {
    {0, 1, 2, 3, 4, 5, 6, -1, 7},  // one move
    {3, 0, 2, 6, 1, 5, -1, 4, 7},  // a short scramble
    {6, 1, 3, 4, -1, 5, 7, 2, 0},  // a mid-length deal
    {7, 5, 6, 1, 4, 3, 2, -1, 0},  // among the farthest from the goal (31 moves)
};

void BM_SolveWithAStar(benchmark::State& state) {
    const npuzzle::Node start(kBoards[state.range(0)], 3, 3);
    size_t pathLength = 0;
    int nodes = 0;
    for (auto _ : state) {
        npuzzle::NPuzzle puzzle(start);
        auto path = puzzle.SolveWithAStar(1);
        benchmark::DoNotOptimize(path);
        pathLength = path ? path->size() : 0;
        nodes = puzzle.openCount + puzzle.closeCount;
    }
    state.counters["path_nodes"] = static_cast<double>(pathLength);
    state.counters["search_nodes"] = nodes;
}
BENCHMARK(BM_SolveWithAStar)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
