// The UNBLOCK board's work on a touch: free cells of a block by probes
// (touch-down), and building a crowded stage (every start or restart).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/BlockTemplates.h"
#include "core/M1Board.h"

namespace {

using O = BlockOrientation;

// The pointer and reference handed out here lead to this object's own members, so they hold only
// while it lives. Both benchmarks declare it ahead of the board, which makes it the last to be
// destroyed.
class BenchContext : public PlayContext {
public:
    explicit BenchContext(Level level) : level_(std::move(level)) {
        // If the load yields no set, templates_ keeps its default value and the run goes on.
        if (auto set = LoadBlockTemplates(1)) templates_ = *set;
    }
    int model() const override { return 1; }
    int level() const override { return 1; }
    int stage() const override { return 1; }
    bool ed() const override { return false; }
    const Level* CurrentLevel() const override { return &level_; }
    const BlockTemplateSet& Templates() const override { return templates_; }
    void Vibrate(int) override {}
    void PlaySound(const std::string&, bool) override {}

private:
    Level level_;
    BlockTemplateSet templates_;
};

SliderData Line(int prefabIndex, O dir, Cell at, int length) {
    return SliderData::Straight(prefabIndex, dir, at, length);
}

// A crowded stage: 13 blocks and a wall.
Level Crowded() {
    // Cells are {row, column}, and a bar runs right or down from its first cell: {5, 0} with
    // length 3 covers columns 0 to 2 of row 5. The bars and the wall fill 30 of the 36 cells
    // without overlapping.
    return Level(
        {Line(0, O::Horizontal, {2, 1}, 2), Line(7, O::Vertical, {0, 0}, 3),
         Line(1, O::Horizontal, {0, 1}, 2), Line(2, O::Vertical, {0, 3}, 2), Line(8, O::Vertical, {1, 5}, 3),
         Line(3, O::Horizontal, {3, 0}, 2), Line(4, O::Vertical, {3, 2}, 2),
         Line(5, O::Horizontal, {4, 3}, 2), Line(9, O::Horizontal, {5, 0}, 3),
         Line(6, O::Vertical, {2, 3}, 2), Line(1, O::Vertical, {4, 5}, 2), Line(2, O::Horizontal, {0, 4}, 2),
         Line(3, O::Vertical, {1, 4}, 2)},
        {Line(10, O::Horizontal, {1, 1}, 1)});
}

void BM_CalculateMovementAllBlocks(benchmark::State& state) {
    BenchContext context(Crowded());
    M1Board board;
    board.SetPlayContext(&context);
    board.SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
    const int n = static_cast<int>(board.sliders.size());
    for (auto _ : state)
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(board.CalculateMovement(i));
    // One iteration probes each block once, so the reported rate is per block, not per pass.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CalculateMovementAllBlocks);

void BM_BuildCrowdedStage(benchmark::State& state) {
    BenchContext context(Crowded());
    for (auto _ : state) {
        // A fresh board per iteration puts allocation and destruction in the timing, while the
        // context's template load stays outside it.
        auto board = std::make_unique<M1Board>();
        board->SetPlayContext(&context);
        board->SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
        benchmark::DoNotOptimize(board->sliders.data());
    }
}
BENCHMARK(BM_BuildCrowdedStage);

}  // namespace
