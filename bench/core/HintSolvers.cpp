// The hint solvers on two well-known positions with published optimal
// lengths: the 60-slide UNBLOCK position (the longest known on 6 x 6) and the
// classic ESCAPE opening (116 one-cell moves). Each run reports the nodes,
// the solution length and the peak resident memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "core/HuarongRoad.h"
#include "core/UnBlockHR.h"

namespace {

// IBBxoo / IooLDD / JAALoo / JoKEEM / FFKooM / GGHHHM with letters renamed in
// reading order (x the wall -> '1', o empty -> '|').
const std::string kUnblock60 = "BCC1||B||DEEFAAD||F|GHHIJJG||IKKLLLI-L-ACEHJKL-BDFGI";
// BAAC / BAAC / DFFE / DGHE / I||J: four vertical dominoes (one kind), the
// horizontal domino, four single cells (one kind).
const std::string kEscapeClassic = "BAACBAACDFFEDGHEI||J-J-BCDE-F-GHIJ";

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

template <class Solver>
void Run(benchmark::State& state, const std::string& map, Solver make) {
    size_t nodes = 0, moves = 0;
    for (auto _ : state) {
        auto solver = make();
        bool solved = solver.Scan(map);
        benchmark::DoNotOptimize(solved);
        nodes = solver.NodeCount();
        moves = solver.GetBestStepPrecess().size() - 1;
    }
    state.counters["nodes"] = double(nodes);
    state.counters["moves"] = double(moves);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_UnBlockHR_Unblock60(benchmark::State& state) {
    Run(state, kUnblock60, [] { return UnBlockHR(); });
}
void BM_HuarongRoad_Classic(benchmark::State& state) {
    Run(state, kEscapeClassic, [] { return HuarongRoad(true); });
}

}  // namespace

BENCHMARK(BM_UnBlockHR_Unblock60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuarongRoad_Classic)->Unit(benchmark::kMillisecond);
