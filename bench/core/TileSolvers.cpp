// The number-tile solvers: the 3 x 3 hint, the 4 x 4 pattern tables (both
// sets, and the 5-5-5 build in the web page's warm-up turns) and Korf's 100
// instances on each, the near-optimal solver against the lower bound and
// the greedy baseline on 100 deals of each size from 5 x 5 to 10 x 10, and
// the A* solver on the hardest 3 x 3 layouts and a few Korf instances.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "bench/core/Korf100.h"
#include "core/EightPuzzleTable.h"
#include "core/FifteenPatternTables.h"
#include "core/NPuzzle.h"
#include "core/TileBeamSearch.h"
#include "core/TileGrid.h"
#include "core/TileReduceSearch.h"
#include "core/TileSolver.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
    double mean = 0, median = 0, worst = 0;
};
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    s.median = v[v.size() / 2];
    s.worst = v.back();
    return s;
}

void BM_EightHint(benchmark::State& state) {
    TileRandom random(1);
    std::vector<TileLayout> deals;
    for (int i = 0; i < 256; ++i) deals.push_back(TileGrid::RandomArr(3, random));
    // The first call makes the table; the benchmark runs this function more
    // than once, so the time of that first call is kept.
    static const double buildMs = [&] {
        const auto first = std::chrono::steady_clock::now();
        SolveTiles(deals[0]);
        return Ms(std::chrono::steady_clock::now() - first);
    }();
    state.counters["table_build_ms"] = buildMs;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SolveTiles(deals[i++ % deals.size()]));
}
BENCHMARK(BM_EightHint)->Unit(benchmark::kMicrosecond);

// Argument 0: the 6-6-3 tables (the desktop's), 1: the 5-5-5 ones (the web page's).
fifteen::TableSet SetOf(const benchmark::State& state) {
    return state.range(0) ? fifteen::TableSet::FiveFiveFive : fifteen::TableSet::SixSixThree;
}

void BM_FifteenTablesBuild(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        fifteen::PatternTableBuilder builder(SetOf(state));
        while (!builder.Step(1 << 20)) {
        }
        bytes = builder.Take()->Bytes();
    }
    state.counters["table_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_FifteenTablesBuild)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The web page's warm-up: the 5-5-5 tables built in 4 ms turns (a browser
// busy with every frame gives no more). How many turns, and the longest: what
// one turn can add to a frame.
void BM_FifteenWarmUpTurns(benchmark::State& state) {
    int turns = 0;
    double longest = 0;
    for (auto _ : state) {
        fifteen::SetTableSet(fifteen::TableSet::SixSixThree);  // drops any tables of the run
        fifteen::SetTableSet(fifteen::TableSet::FiveFiveFive);
        turns = 0;
        longest = 0;
        bool done = false;
        while (!done) {
            const auto t0 = std::chrono::steady_clock::now();
            done = fifteen::WarmUpShared(std::chrono::microseconds(4000));
            longest = std::max(longest, Ms(std::chrono::steady_clock::now() - t0));
            ++turns;
        }
    }
    state.counters["turns"] = turns;
    state.counters["longest_turn_ms"] = longest;
}
BENCHMARK(BM_FifteenWarmUpTurns)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FifteenKorf100(benchmark::State& state) {
    fifteen::SetTableSet(SetOf(state));
    fifteen::EnsureShared();
    const std::vector<TileLayout> instances = bench_data::Korf100();
    std::vector<double> ms;
    int total = 0, replayed = 0;
    int64_t nodes = 0;
    for (auto _ : state) {
        ms.clear();
        total = replayed = 0;
        nodes = 0;
        for (const TileLayout& start : instances) {
            const auto t0 = std::chrono::steady_clock::now();
            const TileSolution s = SolveTiles(start);
            ms.push_back(Ms(std::chrono::steady_clock::now() - t0));
            total += static_cast<int>(s.steps.size());
            nodes += s.nodes;
            TileLayout board = start;
            if (s.solved && ApplyTileSteps(board, s.steps) && IsGoalLayout(board)) ++replayed;
        }
    }
    const Spread s = SpreadOf(ms);
    state.counters["mean_ms"] = s.mean;
    state.counters["median_ms"] = s.median;
    state.counters["worst_ms"] = s.worst;
    state.counters["moves_total"] = total;
    state.counters["all_optimal"] = total == bench_data::kKorf100OptimalTotal && replayed == 100;
    state.counters["mean_nodes"] = static_cast<double>(nodes) / 100;
}
BENCHMARK(BM_FifteenKorf100)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The 100 seeded deals of one size that the large-board rows share, with the
// desktop's 4 x 4 tables ready for the finish.
std::vector<TileLayout> LargeDeals(int n) {
    fifteen::SetTableSet(fifteen::TableSet::SixSixThree);
    fifteen::EnsureShared();
    TileRandom random(static_cast<unsigned>(100 + n));
    std::vector<TileLayout> deals;
    for (int i = 0; i < 100; ++i) deals.push_back(TileGrid::RandomArr(n, random));
    return deals;
}

// 100 deals of one size: the hint solver and the greedy baseline, against the
// Manhattan-plus-linear-conflict bound. The hint is timed on three passes over
// the deals and each deal's fastest kept: its answer is the same each time,
// and on a shared machine a slow spell measures the neighbours (a pass takes
// seconds, so three consecutive runs of one deal often share the spell).
// `over_50ms` counts the deals whose fastest hint took longer than that.
void BM_LargeBoards(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<TileLayout> deals = LargeDeals(n);
    double bound = 0, moves = 0, greedyMoves = 0;
    std::vector<double> ms(deals.size()), greedyMs;
    int solved = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            for (size_t d = 0; d < deals.size(); ++d) {
                const TileLayout& start = deals[d];
                auto t0 = std::chrono::steady_clock::now();
                const TileSolution hint = SolveTiles(start);
                const double took = Ms(std::chrono::steady_clock::now() - t0);
                ms[d] = pass == 0 ? took : std::min(ms[d], took);
                if (pass > 0) continue;
                bound += TileLowerBound(start);
                t0 = std::chrono::steady_clock::now();
                const TileSolution greedy = SolveTiles(start, TileSolverKind::Greedy);
                greedyMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
                TileLayout board = start;
                if (hint.solved && ApplyTileSteps(board, hint.steps) && IsGoalLayout(board)) ++solved;
                moves += static_cast<double>(hint.steps.size());
                greedyMoves += static_cast<double>(greedy.steps.size());
            }
        }
    }
    const Spread s = SpreadOf(ms), g = SpreadOf(greedyMs);
    state.counters["solved"] = solved;
    state.counters["bound_mean"] = bound / 100;
    state.counters["moves_mean"] = moves / 100;
    state.counters["ratio"] = moves / bound;
    state.counters["greedy_moves_mean"] = greedyMoves / 100;
    state.counters["greedy_ratio"] = greedyMoves / bound;
    state.counters["mean_ms"] = s.mean;
    state.counters["worst_ms"] = s.worst;
    state.counters["over_50ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 50; }));
    state.counters["greedy_mean_ms"] = g.mean;
}
BENCHMARK(BM_LargeBoards)->DenseRange(5, 10)->Unit(benchmark::kSecond)->Iterations(1);

// The same deals by the whole-board beam (TileBeamSearch) and by the
// line-by-line plan alone (TileReduceSearch), one after the other on each
// deal, so that a busy machine slows both alike. `beam_MB` is the beam's own
// tables; the longest slices are those of the beam run in slices of 16 384
// and 1 024 nodes, as the worker and the web page run it.
void BM_LargeBoardsBeam(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<TileLayout> deals = LargeDeals(n);
    double bound = 0, beamMoves = 0, planMoves = 0, bytes = 0;
    std::vector<double> beamMs, planMs;
    double longest[2] = {0, 0};
    int solved = 0;
    auto run = [](TileSearch& search, int64_t slice, double* longestSlice) {
        SearchProgress p = SearchProgress::Running;
        while (p == SearchProgress::Running) {
            const auto t0 = std::chrono::steady_clock::now();
            p = search.Step(slice);
            if (longestSlice) *longestSlice = std::max(*longestSlice, Ms(std::chrono::steady_clock::now() - t0));
        }
        return p;
    };
    for (auto _ : state) {
        for (size_t d = 0; d < deals.size(); ++d) {
            const TileLayout& start = deals[d];
            bound += TileLowerBound(start);
            auto t0 = std::chrono::steady_clock::now();
            TileBeamSearch beam(start, TileBeamSearch::Hint(n));
            bytes = static_cast<double>(beam.Bytes());
            const SearchProgress p = run(beam, 1 << 16, nullptr);
            beamMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
            TileLayout board = start;
            if (p == SearchProgress::Solved && ApplyTileSteps(board, beam.steps()) && IsGoalLayout(board)) ++solved;
            beamMoves += static_cast<double>(beam.steps().size());
            t0 = std::chrono::steady_clock::now();
            TileReduceSearch plan(start, TileReduceSearch::Hint(n));
            run(plan, 1 << 16, nullptr);
            planMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
            planMoves += static_cast<double>(plan.steps().size());
            if (d < 20) {  // the slices' lengths on a fifth of the deals
                TileBeamSearch big(start, TileBeamSearch::Hint(n)), small(start, TileBeamSearch::Hint(n));
                run(big, 16384, &longest[0]);
                run(small, 1024, &longest[1]);
            }
        }
    }
    const Spread b = SpreadOf(beamMs), p = SpreadOf(planMs);
    state.counters["solved"] = solved;
    state.counters["beam_ratio"] = beamMoves / bound;
    state.counters["beam_mean_ms"] = b.mean;
    state.counters["beam_worst_ms"] = b.worst;
    state.counters["plan_ratio"] = planMoves / bound;
    state.counters["plan_mean_ms"] = p.mean;
    state.counters["plan_worst_ms"] = p.worst;
    state.counters["beam_MB"] = bytes / (1 << 20);
    state.counters["slice16k_ms"] = longest[0];
    state.counters["slice1k_ms"] = longest[1];
}
BENCHMARK(BM_LargeBoardsBeam)->DenseRange(5, 10)->Unit(benchmark::kSecond)->Iterations(1);

// The A* solver, mended, with its default node budget.
void BM_AStar(benchmark::State& state) {
    std::vector<TileLayout> boards = {TileLayout::FromRows({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}),
                                      TileLayout::FromRows({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}})};
    const std::vector<TileLayout> korf = bench_data::Korf100();
    for (int k : {54, 15, 41, 78}) boards.push_back(korf[static_cast<size_t>(k)]);  // the four easiest (41, 42, 42, 42 moves)
    const TileLayout& start = boards[static_cast<size_t>(state.range(0))];
    std::vector<int> cells;
    for (int v : start.cells) cells.push_back(v - 1);
    int moves = -1, nodes = 0;
    for (auto _ : state) {
        npuzzle::NPuzzle puzzle(npuzzle::Node(cells, start.size, start.size));
        auto path = puzzle.SolveWithAStar(1);
        moves = path ? static_cast<int>(path->size()) - 1 : -1;
        nodes = puzzle.openCount + puzzle.closeCount;
    }
    state.counters["moves"] = moves;
    state.counters["optimal"] = moves >= 0 && moves == static_cast<int>(SolveTiles(start).steps.size());
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_AStar)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
