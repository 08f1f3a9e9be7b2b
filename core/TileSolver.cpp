/*
 * Picks a search by board size and solver kind, and can run it to its end in one blocking call.
 * The order of the tests matters, as the first match wins: unsuitable layouts, finished boards, 3
 * x 3, the greedy kind, then the hint searches by size.
 */
#include "core/TileSolver.h"

#include "core/EightPuzzleTable.h"
#include "core/FifteenSearch.h"
#include "core/TileBeamSearch.h"
#include "core/TileReduceSearch.h"

namespace {
// Already home: a search that is done before it starts.
class GoalSearch : public TileSearch {
public:
    // steps_ stays empty, so a finished board is answered as solved in zero moves.
    SearchProgress Step(int64_t) override { return SearchProgress::Solved; }
    bool optimal() const override { return true; }
};
}  // namespace

std::unique_ptr<TileSearch> MakeTileSearch(const TileLayout& start, TileSolverKind kind) {
    if (start.size < 3 || start.size > 10 || !IsSolvableLayout(start)) return nullptr;
    if (IsGoalLayout(start)) return std::make_unique<GoalSearch>();
    // Tested before the kind, so a 3 x 3 board gets this search even when Greedy is asked for.
    if (start.size == 3) return std::make_unique<EightSearch>(start);
    if (kind == TileSolverKind::Greedy)
        return std::make_unique<TileReduceSearch>(start, TileReduceSearch::Greedy());
    if (start.size == 4) return std::make_unique<FifteenSearch>(start);
    if (start.size >= TileBeamSearch::kHintFrom) return std::make_unique<TileBeamSearch>(start, TileBeamSearch::Hint(start.size));
    return std::make_unique<TileReduceSearch>(start, TileReduceSearch::Hint(start.size));
}

TileSolution SolveTiles(const TileLayout& start, TileSolverKind kind) {
    TileSolution solution;
    std::unique_ptr<TileSearch> search = MakeTileSearch(start, kind);
    // With no search the default answer goes back: unsolved, no steps, zero nodes.
    if (!search) return solution;
    SearchProgress p = SearchProgress::Running;
    while (p == SearchProgress::Running) p = search->Step(1 << 16);
    solution.solved = p == SearchProgress::Solved;
    // The search is asked about optimality only after it has solved the board.
    solution.optimal = solution.solved && search->optimal();
    if (solution.solved) solution.steps = search->steps();
    solution.nodes = search->nodes();
    return solution;
}
