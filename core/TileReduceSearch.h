#pragma once
// The search for boards above 4 x 4 (and the greedy baseline on any size):
// it shrinks the board a line at a time. The top row of the unsolved square,
// then its left column, are brought home a tile at a time (the last two of a
// line together, which is where the classic corner manoeuvres are needed);
// each such phase is a small A* over the whole board in which only the
// phase's tiles count and the finished lines are walls. When a 4 x 4 square
// is left, the optimal 4 x 4 search finishes it (or, past its node budget, one
// more ring is shrunk and the 3 x 3 table finishes). The whole solution then
// goes through the shortening pass (TilePathShortener), which takes out the
// detours that a line-at-a-time plan leaves between and inside its phases.
//
// Memory is fixed when the search is made: a pool of `phaseNodes` boards, a
// hash of twice as many slots and a bucket queue, reused by every phase. A
// phase that fills its pool keeps part of its way to the board nearest its
// end and searches again from there (so a far tile is brought home a stretch
// at a time); one that met no nearer board is tried again greedier, and when
// even the greediest meets none its tiles go home by rule (TilePlacer).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TilePathShortener.h"
#include "core/TilePlacer.h"
#include "core/TileSearch.h"

class TileReduceSearch : public TileSearch {
public:
    struct Options {
        int weightTenths = 10;       // f = g + weight * h; 10 is plain A* on each phase
        int restTenths = 0;          // + this weight * the other tiles' distances
        size_t tilesPerPhase = 1;    // new tiles a phase brings home
        bool pairLastTwo = true;     // the last two tiles of a line form one phase
        bool finishWith4x4 = true;   // an optimal 4 x 4 finish, else shrink to 3 x 3
        int64_t phaseNodes = 1 << 16;
        int64_t finishNodes = 4'000'000;  // budget of the 4 x 4 finish
        int shortenWindow = 0;            // moves per window of the shortening pass; 0: none
        int keepPercent = 100;            // of the way to the best board a full pool met
    };
    // Measured on random deals (bench_core_TileSolvers): up to 6 x 6 plain A*
    // phases of three tiles; above, greedier phases of five in a smaller pool
    // keep a 10 x 10 hint near 50 ms, the shortening pass included.
    static Options Hint(int size) {
        return size <= 6 ? Options{10, 10, 3, true, true, 1 << 16, 4'000'000, 32, 50}
                         : Options{28, 10, 5, true, true, 1 << 15, 4'000'000, 28, 50};
    }
    static Options Greedy() { return {1000, 0, 1, false, false, 1 << 16, 0, 0, 100}; }

    TileReduceSearch(const TileLayout& start, Options options);
    ~TileReduceSearch() override;
    SearchProgress Step(int64_t work) override;
    bool optimal() const override { return false; }

private:
    struct Phase {
        std::vector<uint8_t> tiles;   // the tiles that must be home when it ends
        std::vector<uint8_t> walls;   // per cell: 1 where a finished line stands
    };
    class PhaseSearch;

    void PlanRings(int from, int to);
    bool StartFinish();
    void AppendFinish(const std::vector<int>& smallSteps, int side);

    int n_;
    Options options_;
    std::vector<uint8_t> board_;  // cell -> tile, row by row
    std::vector<Phase> phases_;
    size_t phase_ = 0;
    int finishSide_ = 4;
    int weight_ = 10;  // this phase's
    std::unique_ptr<PhaseSearch> search_;
    std::unique_ptr<TilePlacer> placer_;  // a phase's sure finish when its search gives up
    std::unique_ptr<TileSearch> finish_;
    TileLayout start_;  // the deal, for the shortening pass
    std::unique_ptr<TilePathShortener> shorten_;
    SearchProgress state_ = SearchProgress::Running;
};
