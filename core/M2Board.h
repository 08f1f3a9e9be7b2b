#pragma once
// M2Board: the ESCAPE board, 5 rows x 4 columns. Any block moves up, down,
// left or right, one cell per move, into free cells of the board; the
// direction is the dominant axis of the finger's movement (a tie goes to the
// vertical). The 2 x 2 escape block wins when its top-left cell reaches
// (3, 1), from where it leaves downwards.
//
// Which steps are allowed is decided by the board's EscapeState before any
// animation starts; the state takes the step and the blocks, its view,
// animate to the cells it gives.
//
// A block is idle or moving (Move until its animation ends; sliderInMove is
// set meanwhile, and undo is refused then).

#include <string>
#include <vector>

#include "core/EscapeState.h"
#include "core/SliderBoard.h"

class M2Board : public SliderBoard {
public:
    eng::Vec2 VP;                     // gridPos[3, 1], the corner of the winning cell
    DirSlider* curSlider = nullptr;   // the block of the last MoveSlider call
    Cell oldVal{-1, -1};              // the picked block's top-left cell at touch-down
    bool sliderInMove = false;        // a move animation runs

    Mode mode() const override { return Mode::Escape; }
    bool Solved() const override;

    // sizeRatio is the controller's screen-fit factor; it scales the pieces,
    // the gap and the offset alike.
    void SetBoardSize(float sizeRatio, Cell size_, float sliderScal_, float space, eng::Vec2 offset);
    void InitBoard(float scale, Cell size_, float sliderSize_, float space);  // scale is not consulted

    void RecordOldVal(DirSlider& slider);
    // One cell in the offset's dominant direction if the cells there are free;
    // true when the move started.
    bool MoveSlider(DirSlider& slider, eng::Vec2 offset);
    // Re-aligns the block's cells in the state with its position (a block put
    // on another cell by hand moves there); the cell it stands on, or (-1, -1)
    // when it stands between cells.
    Cell InGrid(DirSlider& slider);
    // The board as the move rules see it, the one record of where its blocks
    // stand: movable blocks by index, then the obstacles.
    const EscapeState& State() const { return state_; }
    Cell TopLeftOf(const DirSlider& piece) const override;
    // Applies the step to the state and animates the block to `des`; refused
    // (false, nothing changed) when the state refuses the step or, without
    // forceMove, while the block's earlier move still animates.
    bool Move(DirSlider& slider, eng::Vec2 des, Cell move, bool forceMove);
    // Starts the exit when the escape block stands at (3, 1).
    void StartExitIfOnExitCell(DirSlider& slider);
    bool UndoMoveSlider(DirSlider& slider, eng::Vec2 offset);

    // Steps the recorded block one cell back to its recorded cell. Refused
    // while a move animates, and (logged) for a record that names no block,
    // whose cell is not one step from the block, or whose step would leave the
    // board or cover another block — guided moves are not recorded, so such
    // records can come up.
    bool Undo(const SliderUndoRecord& record) override;

    // The map string of `sliders` (escape block first) on row x col cells with
    // this mode's tail; writes each hrRoadSign. An empty list gives "".
    static std::string ToMap(std::vector<BlockData>& sliders, int row, int col);

    // The one-cell step for a finger offset: dominant axis, ties vertical, zero down.
    struct Step {
        Cell cell;
        eng::Vec2 position;
    };
    Step StepFor(eng::Vec2 offset) const;

protected:
    void StartState(const std::vector<Cell>& topLefts) override;

private:
    EscapeState state_;     // where the blocks stand
    bool exiting_ = false;  // the exit animation has been started
};
