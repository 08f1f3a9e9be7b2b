#pragma once
// Makes a finished number-tile solution shorter without changing where it
// ends. The line-by-line search brings a few tiles home at a time and pushes
// the others about on the way, so its answer holds detours: the gap walking
// out and back, tiles moved one way and later the other. This pass slides a
// window over the solution and, for the boards s_i and s_j at its ends, looks
// for a shorter way from s_i to s_j by a small depth-first search bounded by
// the tiles' distances between the two boards; a way found replaces the
// stretch. Every board after s_j stays as it was, so the rest of the solution
// still fits. Passes repeat while they gain, but a later pass searches only
// the windows that reach into a stretch replaced since (the others would
// find nothing again), and a window that follows one searched in vain
// starts at its last bound and never ends on its own last move: all but that
// move is a shortest way already.
//
// It works in slices like the searches (a window's search is bounded, so a
// slice overruns little) and allocates only when it is made.

#include <array>
#include <cstdint>
#include <vector>

#include "core/TileCells.h"
#include "core/TileLayout.h"

class TilePathShortener {
public:
    struct Options {
        int window = 24;             // moves from s_i to s_j, at most 64
        int64_t windowNodes = 3000;  // one window's search gives up after this many nodes
        int passes = 4;              // sweeps over the solution at most
        // The window's search moves the gap only through the cells that the
        // stretch's gap visits: a third fewer nodes, and on 10 x 10 boards
        // almost all of the gain.
        bool stayOnWay = true;
    };

    TilePathShortener(const TileLayout& start, const std::vector<int>& steps, Options options);

    // Runs about `work` search nodes (adding them to `nodes`); true once done.
    bool Step(int64_t work, int64_t& nodes);
    // The solution as it stands: tile numbers in the order they move.
    std::vector<int> steps() const;

private:
    bool Window();
    void KeepToWay(size_t j);
    bool Search(int bound, int distanceLeft, int blank, int barred);
    void Replace(size_t j, int moves);
    void Advance();
    void StartPass();

    Options options_;
    TileCells geometry_;
    std::vector<uint8_t> start_;   // the start board, cell -> tile
    std::vector<uint8_t> blanks_;  // the empty cell before each move and after the last
    size_t at_ = 0;                // the window's first board, an index into blanks_
    std::vector<uint8_t> work_;    // the window search's board: on each cell, where its tile stands in s_at
    std::vector<uint8_t> way_;     // the empty cells of the shorter way found
    std::vector<uint8_t> settled_;  // per board: its window was searched and is as it was
    std::vector<uint8_t> shortest_;  // per board: moves from it known to be a shortest way, 0 if none
    std::vector<uint32_t> open_;   // per cell: mark_ where the window's gap may go
    std::vector<uint32_t> listed_;  // per cell: mark_ once its next_ is made for the window
    // Per cell: the cells beside it in the board's order (the cell itself
    // where there is none), and a bit for each the window's gap may go to.
    struct Beside {
        std::array<uint8_t, 4> cell;
        uint8_t open = 0;
    };
    std::vector<Beside> next_;
    uint32_t mark_ = 0;
    int64_t budget_ = 0;
    int64_t used_ = 0;
    int pass_ = 0;
    bool gained_ = false;
    bool done_ = false;
};
