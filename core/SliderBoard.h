#pragma once
// What the UNBLOCK and ESCAPE boards share: the grid of cell corners, the
// building of a stage from its Level record, the block lists and the
// notifications the play controller subscribes to.
//
// The board's state (State() of each board: movable blocks by index, then
// the obstacles) is the one record of where the blocks stand. A move is
// applied to it first; the block nodes only show it, and ask the board for
// their cells (CellsOf, TopLeftOf).
//
// The notifications are raised from animation callbacks and the board goes on
// using itself after them: a listener that wants the board gone calls
// Destroy(), which a frame defers until its callbacks are done.

#include <string>
#include <vector>

#include "core/Board.h"
#include "core/DirSlider.h"
#include "core/Mode.h"

class SliderBoard : public Board {
public:
    eng::Event<> exitStartedEvent;             // the escape block starts leaving the board
    eng::Event<DirSlider&> sliderMoveOver;  // a block's move (or settling) animation ended
    Cell size;                              // (rows, columns)
    eng::Vec2 pivotOffset;                  // the grid's centre in board space
    DirSlider* escapeSlider = nullptr;      // kept for the record layout; play does not set it
    std::vector<DirSlider*> sliders;        // movable blocks; position in the list = index
    std::vector<DirSlider*> obstacles;      // obstacles (index -1)
    // When set, GenRandomSlider builds this record instead of the context's
    // current stage (a resumed game: the stage with its blocks moved).
    const Level* stageRecord = nullptr;

    // The mode this board plays: 1 UNBLOCK, 2 ESCAPE.
    virtual Mode mode() const = 0;
    // The escape block's cells are on the exit: the stage is won from the
    // winning move on, while the block still settles and drives out.
    virtual bool Solved() const = 0;

    // Hint solver glue (SliderBoardSolver.cpp): the whole solution from the
    // current position, empty when there is none or the stage is already won.
    std::vector<HintStep> Solver();
    // The blocks as the solvers see them, movable blocks then obstacles; each
    // block's occupa points at its cells in `cells`, so the input cannot be copied.
    struct SolverInput {
        std::vector<std::vector<Cell>> cells;
        std::vector<BlockData> blocks;
        SolverInput() = default;
        SolverInput(SolverInput&&) = default;
        SolverInput(const SolverInput&) = delete;
        SolverInput& operator=(const SolverInput&) = delete;
    };
    SolverInput SolverBlocks() const;
    // The steps between consecutive cell parts of the solver's sequence.
    std::vector<HintStep> GetSln(const std::vector<BlockData>& blocks,
                                 const std::vector<std::string>& allNodes) const;

    // Builds the stage of the play context (element stage - 1 of its level
    // array) from a copy of its records, and the board's state from it; the
    // loaded Level stays untouched.
    void GenRandomSlider();
    static Cell LeftUp(const std::vector<Cell>& occupaGrid) { return DirSlider::LeftUp(occupaGrid); }

    // The movable block numbered `index`, or nullptr.
    DirSlider* SliderAt(int index) const;
    // Whether `slider` is one of this board's movable blocks.
    bool IsMovable(const DirSlider& slider) const { return SliderAt(slider.index()) == &slider; }
    // The piece's entry in the board's state: a movable block's index, the
    // obstacles after the movable blocks; -1 for a piece not of this board.
    int PieceOf(const DirSlider& piece) const;
    // The piece at entry `i` of the board's state (the inverse of PieceOf);
    // `i` must be below sliders.size() + obstacles.size().
    const DirSlider& PieceAt(size_t i) const {
        return i < sliders.size() ? *sliders[i] : *obstacles[i - sliders.size()];
    }
    // The top-left cell of a piece as the board's state has it ((-1, -1) for
    // a piece not of this board), and every cell it covers.
    virtual Cell TopLeftOf(const DirSlider& piece) const = 0;
    std::vector<Cell> CellsOf(const DirSlider& piece) const { return piece.CellsAt(TopLeftOf(piece)); }
    // The undo record of a move the block is about to make: where it stands now.
    SliderUndoRecord UndoRecordOf(const DirSlider& block) const { return {block.index(), TopLeftOf(block)}; }

    // The top-left corner of cell c: gridPos for cells of the board, the same
    // arithmetic beyond it.
    eng::Vec2 CellCorner(Cell c) const;
    // Whether cell c is on the board and a piece (a movable block or an obstacle) covers it.
    bool Taken(Cell c) const;
    // Taken for every cell of the board, size.x rows by size.y columns.
    Grid2D<bool> Occupancy() const;

protected:
    // Builds the board's state from the pieces' starting top-left cells,
    // movable blocks then obstacles, as `sliders` and `obstacles` list them.
    virtual void StartState(const std::vector<Cell>& topLefts) = 0;
    // Steps shared by both InitBoard forms: new gridPos of size.x rows by
    // size.y columns, centred on pivotOffset.
    void LayoutGrid(Cell size_, float cell, float space);

    float cellPitch_ = 0;  // cell + space of the last layout

private:
    // Creates one block from a record inside "SliderCanvas"; null for a record without cells.
    DirSlider* CreateSliderBlock(const SliderData& data);
    // Destroys the blocks and obstacles and empties both lists.
    void ClearSlider();
};
