#pragma once
// M1Board: the UNBLOCK board, 6 x 6. A horizontal block slides along its
// row, a vertical one along its column, as far as no other block stands in
// the way. The finger drags a block within the limits found at touch-down;
// the release snaps it to a whole cell. Which slides are allowed is decided
// by the board's UnblockState before any animation starts; the blocks are its
// view and animate to the cells it gives. The escape block (block 0, row 2)
// wins when its top-left cell reaches (2, 4); released with nothing between
// it and the right edge it slides there by itself.
//
// A block is idle, dragged (ClickSlider .. Adjust) or settling (sliderMoving,
// the 0.2 s animation after Adjust/GuideAdjust). The state takes the move when
// the settling starts: while dragged the block stands on the cells it was
// touched on. A
// touch on a block that still settles is refused: the block neither follows
// the finger nor moves at the release, so a tap on it counts no move.

#include <string>
#include <vector>

#include "core/SliderBoard.h"
#include "core/UnblockState.h"

class M1Board : public SliderBoard {
public:
    float Left = 0, Right = 0, Up = 0, Down = 0;  // drag limits of the touched block in board space
    eng::Vec3 currPos;                            // the touched block's position at touch-down
    bool sliderMoving = false;                    // a settling animation runs

    Mode mode() const override { return Mode::Unblock; }
    bool Solved() const override;

    void SetBoardSize(Cell size_, float sliderScal_, float space, eng::Vec2 offset);
    void InitBoard(Cell size_, float cell, float space);

    // The board as the move rules see it, the one record of where its blocks
    // stand: movable blocks by index, then the obstacles, each by its top-left
    // lead cell and its length. A block of orientation None takes no cells: on
    // this board it stops nothing.
    const UnblockState& State() const { return state_; }
    Cell TopLeftOf(const DirSlider& piece) const override;
    // The free cells of movable block `index` in each direction, as the state
    // finds them (a block of orientation None measures as a vertical one).
    Movement CalculateMovement(int index) const;

    void ClickSlider(Slider& slider) override;
    // Follows the finger (offset since the previous touch event) within the
    // limits; true when the stage is won.
    bool MoveSlider(DirSlider& slider, eng::Vec2 offset);
    // Release: snaps to a whole cell and settles there. offset is the finger's
    // movement since touch-down, speed the release speed. True: other cells.
    bool Adjust(DirSlider& slider, eng::Vec2 offset, float speed);
    // Moves a block straight to a top-left cell (the guide, undo). True: other cells.
    bool GuideAdjust(DirSlider& slider, Cell newPos);
    eng::Vec3 GetBlockPosition(const DirSlider& block) const;
    // Starts the exit when the escape block stands at (2, 4); true then.
    bool StartExitIfOnExitCell(DirSlider& slider, eng::Vec2 checkPos);

    // Returns the recorded block to its recorded cell. Refused while a block
    // settles, and for a record that names no block or that the state refuses
    // as a slide (off the board, onto or past another block; logged).
    bool Undo(const SliderUndoRecord& record) override;

    // The map string of `sliders` (escape block first) on row x col cells with
    // this mode's tail; writes each hrRoadSign. An empty list gives "".
    static std::string ToMap(std::vector<BlockData>& sliders, int row, int col);

protected:
    void StartState(const std::vector<Cell>& topLefts) override;

private:
    // Steps 2 and 4..9 of a release once the target lead value b is known.
    bool SettleAt(DirSlider& slider, int b, bool guided);
    // The state's block for a piece of this board with its top-left cell at
    // `lead`; None pieces as Vertical when asked.
    static UnblockBlock StateBlock(const DirSlider& piece, Cell lead, bool obstacle, bool noneAsVertical);

    bool Settling(const DirSlider& slider) const;
    // Block `index` (the escape block) stands in the exit row with nothing
    // between it and the right edge.
    bool ClearRoadToTheEdge(int index) const;

    UnblockState state_;                       // where the blocks stand
    bool exiting_ = false;                     // the exit animation has been started
    std::vector<const DirSlider*> settling_;   // blocks whose settling animation runs (compared, never read)
    const DirSlider* refusedTouch_ = nullptr;  // the block of the current touch when it was touched settling
};
