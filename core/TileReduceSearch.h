#pragma once
// The search for boards above 4 x 4 (and the greedy baseline on any size):
// it shrinks the board a line at a time. The top row or the left column of
// the unsolved part is brought home a few tiles at a time (the last two of a
// line together, which is where the classic corner manoeuvres are needed);
// each such phase is a small A* over the whole board in which only the
// phase's tiles count and the finished lines are walls. Where both lines may
// go next, each is searched from the same board and the one whose moves plus
// what it leaves to do (the lower bound of the rest) cost less is kept;
// without the choice rows and columns take turns.
// When a 4 x 4 square is left, the optimal 4 x 4 search finishes it (or, past its node budget, one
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
        int64_t trialNodes = 0;           // the pool of each line where both are tried; 0: no choice, rows and columns alternate
        int restAheadTenths = 15;         // a tried line's cost: its moves + this * the lower bound left
    };
    // Measured on random deals (bench_core_TileSolvers): up to 6 x 6 plain A*
    // phases of three tiles; above, greedier phases of five in a smaller pool
    // keep a 10 x 10 hint quick, the shortening pass included. Where both
    // lines are tried, each has a pool of 16 384 boards (8 192 above 6 x 6). A
    // 4 x 4 finish past 300 000 nodes (a few deals run to millions, over
    // 100 ms) gives way to lines down to 3 x 3: a few moves longer there.
    static Options Hint(int size) {
        return size <= 6 ? Options{10, 10, 3, true, true, 1 << 16, 300'000, 32, 50, 1 << 14, 15}
                         : Options{28, 10, 5, true, true, 1 << 15, 300'000, size <= 8 ? 32 : 28, 50, 1 << 13, 15};
    }
    static Options Greedy() { return {1000, 0, 1, false, false, 1 << 16, 0, 0, 100, 0, 0}; }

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

    void NextLine();
    void StartLine(bool row, bool trial);
    void LineDone();
    void StartPhase();
    int64_t PhaseLimit() const { return trial_ ? options_.trialNodes : options_.phaseNodes; }
    bool StartFinish();
    void AppendFinish(const std::vector<int>& smallSteps, int side);

    int n_;
    Options options_;
    std::vector<uint8_t> board_;  // cell -> tile, row by row
    int top_ = 0, left_ = 0;  // rows and columns home
    // The line being searched: a row or a column, and whether it is one of
    // the two tried from the same board (each in a pool of `trialNodes`).
    bool row_ = true, trial_ = false;
    // While both lines are tried: the board and the moves so far before
    // them, and the row's cost, moves and board at its end.
    std::vector<uint8_t> lineStart_;
    size_t lineSteps_ = 0;
    int64_t rowCost_ = 0;
    std::vector<int> rowSteps_;
    std::vector<uint8_t> rowBoard_;
    std::vector<Phase> phases_;  // the line's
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
