// The solvers on two well-known positions with published optimal lengths:
// the 60-slide UNBLOCK position (the longest known on 6 x 6) and the classic
// ESCAPE opening (116 one-cell moves). The game's hint solvers, the plain
// oracle of the tests for comparison, and the state solver over UnblockState.
//
// Counters: nodes generated, solution length, and heap_peak_MB, the most heap
// one solve holds at once (a counting operator new below), plus rss_peak_MB,
// the process's peak resident size (the whole benchmark run so far).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/HuarongRoad.h"
#include "core/UnblockState.h"
#include "core/UnBlockHR.h"
#include "core/UnBlockSolver.h"
#include "tests/core/OracleSolvers.h"

// Heap accounting: the usable size of every block the program allocates.
namespace {
std::atomic<size_t> g_heapNow{0}, g_heapPeak{0};
}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const size_t now = g_heapNow += malloc_usable_size(p);
    size_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (!p) return;
    g_heapNow -= malloc_usable_size(p);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

// IBBxoo / IooLDD / JAALoo / JoKEEM / FFKooM / GGHHHM with letters renamed in
// reading order (x the wall -> '1', o empty -> '|').
const std::string kUnblock60 = "BCC1||B||DEEFAAD||F|GHHIJJG||IKKLLLI-L-ACEHJKL-BDFGI";
// BAAC / BAAC / DFFE / DGHE / I||J: four vertical dominoes (one kind), the
// horizontal domino, four single cells (one kind).
const std::string kEscapeClassic = "BAACBAACDFFEDGHEI||J-J-BCDE-F-GHIJ";

double RssPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Runs `solve` (returning {nodes, moves}) and reports the heap peak of one call.
template <class Solve>
void Measure(benchmark::State& state, Solve solve) {
    std::pair<size_t, size_t> figures{};
    size_t heapPeak = 0;
    for (auto _ : state) {
        const size_t before = g_heapNow.load();
        g_heapPeak = before;
        figures = solve();
        heapPeak = std::max(heapPeak, g_heapPeak.load() - before);
    }
    if (figures.first) state.counters["nodes"] = double(figures.first);
    state.counters["moves"] = double(figures.second);
    state.counters["heap_peak_MB"] = double(heapPeak) / (1024.0 * 1024.0);
    state.counters["rss_peak_MB"] = RssPeakMegabytes();
}

void BM_UnBlockHR_Unblock60(benchmark::State& state) {
    Measure(state, [] {
        UnBlockHR solver;
        benchmark::DoNotOptimize(solver.Scan(kUnblock60));
        return std::pair{solver.NodeCount(), solver.GetBestStepPrecess().size() - 1};
    });
}
void BM_HuarongRoad_Classic(benchmark::State& state) {
    Measure(state, [] {
        HuarongRoad solver(true);
        benchmark::DoNotOptimize(solver.Scan(kEscapeClassic));
        return std::pair{solver.NodeCount(), solver.GetBestStepPrecess().size() - 1};
    });
}

template <class Oracle>
std::pair<size_t, size_t> RunOracle(Oracle solver, const std::string& map) {
    benchmark::DoNotOptimize(solver.Scan(map));
    size_t nodes = 0;
    for (const auto& level : solver.allNodes) nodes += level.size();
    return {nodes + solver.nextList.size(), solver.GetBestStepPrecess().size() - 1};
}
void BM_Oracle_UnBlockHR_Unblock60(benchmark::State& state) {
    Measure(state, [] { return RunOracle(oracle::UnBlockHR(), kUnblock60); });
}
void BM_Oracle_HuarongRoad_Classic(benchmark::State& state) {
    Measure(state, [] { return RunOracle(oracle::HuarongRoad(true), kEscapeClassic); });
}

// The same 60-slide position as typed blocks (first the escape block).
UnblockState Unblock60Board() {
    using O = BlockOrientation;
    auto Block = [](O dir, int row, int col, int length, bool obstacle) {
        return UnblockBlock{dir, row, col, length, obstacle};
    };
    return UnblockState({Block(O::Horizontal, 2, 1, 2, false), Block(O::Vertical, 0, 0, 2, false),
                            Block(O::Horizontal, 0, 1, 2, false), Block(O::None, 0, 3, 1, true),
                            Block(O::Vertical, 1, 3, 2, false), Block(O::Horizontal, 1, 4, 2, false),
                            Block(O::Vertical, 2, 0, 2, false), Block(O::Vertical, 3, 2, 2, false),
                            Block(O::Horizontal, 3, 3, 2, false), Block(O::Vertical, 3, 5, 3, false),
                            Block(O::Horizontal, 4, 0, 2, false), Block(O::Horizontal, 5, 0, 2, false),
                            Block(O::Horizontal, 5, 2, 3, false)});
}
void BM_UnBlockSolver_Unblock60(benchmark::State& state) {
    const UnblockState board = Unblock60Board();
    Measure(state, [&] {
        std::optional<BoardSolution> s = UnBlockSolver::Solver(board);
        return std::pair{size_t(0), size_t(s ? s->MoveCount : -1)};
    });
}

}  // namespace

// Shared machines are noisy: each benchmark runs five repetitions and also
// reports the fastest, the figure least disturbed by other load.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
#define SOLVER_BENCHMARK(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest)

SOLVER_BENCHMARK(BM_UnBlockHR_Unblock60);
SOLVER_BENCHMARK(BM_HuarongRoad_Classic);
SOLVER_BENCHMARK(BM_Oracle_UnBlockHR_Unblock60);
SOLVER_BENCHMARK(BM_Oracle_HuarongRoad_Classic);
SOLVER_BENCHMARK(BM_UnBlockSolver_Unblock60);
