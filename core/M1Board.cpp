/*
 * Runs the touch handling, settling, undo and exit of the sliding board. ClickSlider fixes how far
 * the touched block may travel, MoveSlider drags it within those limits, and Adjust turns the
 * release point into a cell. SettleAt then commits that cell to state_ and animates the piece
 * towards it. state_ decides where blocks are, while localPosition is only the picture and may lag
 * behind it. Cells are (row, column), so a larger row means a smaller local y.
 */
#include "core/M1Board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "engine/base/Tween.h"

namespace {

constexpr float kSettleSeconds = 0.2f;
constexpr float kExitSeconds = 0.4f;
constexpr float kExitX = 8.f;          // local x the escape block leaves to
constexpr float kFastRelease = 0.05f;  // release speeds from here on round in the drag's direction
constexpr float kSnapSlack = 0.01f;    // a position this close past a cell still counts as that cell
const Cell kExitCell = FindMode(Mode::Unblock)->exitCell;  // the escape block's top-left cell at the exit

// Round to the nearest whole number, a tie going to the even one (a slow release
// exactly between two cells).
int RoundHalfEven(float c) {
    const float f = std::floor(c);
    const float rest = c - f;
    int b = static_cast<int>(f);
    // A tie moves up only from an odd number: 2.5 gives 2 and 3.5 gives 4.
    if (rest > 0.5f || (rest == 0.5f && b % 2 != 0)) ++b;
    return b;
}

float ClampBetween(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

}  // namespace

void M1Board::SetBoardSize(Cell size_, float sliderScal_, float space, eng::Vec2 offset) {
    pivotOffset = offset;
    sliderScal = sliderScal_;
    sliderSpace = space;
    size = size_;
    sliderMoving = false;
    // sliderScal must be assigned by now: it goes into the cell size passed here, and InitBoard
    // derives gridSize from it.
    InitBoard(size, sliderSize * sliderScal, space);
    GenRandomSlider();
}

void M1Board::InitBoard(Cell size_, float cell, float space) {
    LayoutGrid(size_, cell, space);
    leftTopPod = startPos;
    gridSize = sliderScal * 2.56f;
}

// A block without a direction becomes a zero-length obstacle, or, with noneAsVertical, a vertical
// block of its real length.
UnblockBlock M1Board::StateBlock(const DirSlider& piece, Cell lead, bool obstacle, bool noneAsVertical) {
    BlockOrientation dir = piece.dir;
    int length = piece.length;
    if (dir == BlockOrientation::None) {
        if (noneAsVertical) dir = BlockOrientation::Vertical;
        else length = 0, obstacle = true;
    }
    return {dir, lead.x, lead.y, length, obstacle};
}

// Positions come in piece order, movable blocks first and obstacles after them, so a block has the
// same index in state_ as in sliders.
void M1Board::StartState(const std::vector<Cell>& topLefts) {
    std::vector<UnblockBlock> blocks;
    blocks.reserve(topLefts.size());
    for (size_t i = 0; i < topLefts.size(); ++i) {
        const bool obstacle = i >= sliders.size();
        const DirSlider& piece = PieceAt(i);
        blocks.push_back(StateBlock(piece, topLefts[i], obstacle, false));
    }
    state_ = UnblockState(std::move(blocks));
}

// Gives (-1, -1) for a piece that is not on this board or has no entry in state_ yet.
Cell M1Board::TopLeftOf(const DirSlider& piece) const {
    const int i = PieceOf(piece);
    if (i < 0 || i >= static_cast<int>(state_.Blocks().size())) return Cell(-1, -1);
    const UnblockBlock& b = state_.Blocks()[size_t(i)];
    return Cell(b.row, b.col);
}

Movement M1Board::CalculateMovement(int index) const {
    const DirSlider* b = SliderAt(index);
    if (!b) {
        eng::LogWarning("M1Board: no movable block " + std::to_string(index));
        return Movement();
    }
    std::vector<UnblockBlock> blocks = state_.Blocks();
    // Done on a copy so that state_ stays untouched. A block without a direction is entered as
    // vertical here and so gets Up and Down room.
    blocks[size_t(index)] = StateBlock(*b, TopLeftOf(*b), false, true);
    const UnblockState::Reach reach = UnblockState(std::move(blocks)).ReachOf(index);
    Movement m;
    if (b->dir == BlockOrientation::Horizontal) {
        m.Left = reach.back;
        m.Right = reach.ahead;
    } else {
        m.Up = reach.back;
        m.Down = reach.ahead;
    }
    return m;
}

bool M1Board::Settling(const DirSlider& slider) const {
    return std::find(settling_.begin(), settling_.end(), &slider) != settling_.end();
}

void M1Board::ClickSlider(Slider& slider) {
    currPos = slider.localPosition;
    auto* block = dynamic_cast<DirSlider*>(&slider);
    // Remembered until the release, so that MoveSlider and Adjust both leave a block alone that
    // was touched while still settling.
    refusedTouch_ = block && Settling(*block) ? block : nullptr;
    // A piece that is not a movable block here gets limits equal to its position.
    const Movement m = block && IsMovable(*block) ? CalculateMovement(block->index()) : Movement();
    // Limits are local positions, not cell counts. With gridSize 0.5, a block at x 1.0 with two
    // free cells to its right gets Right = 2.0. Up adds because y grows towards row 0.
    Left = currPos.x - gridSize * m.Left;
    Right = currPos.x + gridSize * m.Right;
    Up = currPos.y + gridSize * m.Up;
    Down = currPos.y - gridSize * m.Down;
}

// The offset is added to the current position, so it is the change since the last call, not since
// touch-down. Dragging leaves state_ alone; the new cell is committed on release.
bool M1Board::MoveSlider(DirSlider& slider, eng::Vec2 offset) {
    if (refusedTouch_ == &slider) return StartExitIfOnExitCell(slider, slider.localPosition.xy());
    eng::Vec3 pos = slider.localPosition;
    if (slider.dir == BlockOrientation::Horizontal)
        pos.x = ClampBetween(pos.x + offset.x, Left, Right);
    else
        pos.y = ClampBetween(pos.y + offset.y, Down, Up);
    pos.z = 0;
    slider.localPosition = pos;
    return StartExitIfOnExitCell(slider, pos.xy());
}

bool M1Board::Adjust(DirSlider& slider, eng::Vec2 offset, float speed) {
    if (!IsMovable(slider)) {
        eng::LogWarning("M1Board: released a piece that is not a movable block of this board");
        return false;
    }
    if (refusedTouch_ == &slider) {
        refusedTouch_ = nullptr;
        return false;  // touched while it settled: it goes on to the cell it settles on
    }
    // The escape block released with a clear road to the right edge drives out,
    // whichever way it was dragged; the road is judged from its touch-down cells.
    if (slider.prefabIndex == 0 && ClearRoadToTheEdge(slider.index())) {
        GuideAdjust(slider, kExitCell);
        return true;
    }
    // A block without a direction keeps this 0, which SettleAt ignores, so it glides back to its
    // own cell.
    int b = 0;
    if (slider.dir != BlockOrientation::None) {
        const bool horizontal = slider.dir == BlockOrientation::Horizontal;
        const float p = horizontal ? ClampBetween(slider.localPosition.x, Left, Right)
                                   : ClampBetween(slider.localPosition.y, Down, Up);
        const float origin = horizontal ? leftTopPod.x : leftTopPod.y;
        // Distance from the board's first cell, measured in cells. The gridSize test avoids a
        // division by zero.
        const float c = gridSize > 0 ? std::fabs(origin - p) / gridSize : 0.f;
        const float f = std::floor(c);
        if (std::fabs(speed) >= kFastRelease) {
            // A quick release goes to the next cell in the drag's direction: at c = 2.3, forward
            // gives 3 and backward gives 2. The slack absorbs small errors near a cell, so 2.005
            // forward stays 2 and 2.995 backward stays 3.
            const bool forward = horizontal ? offset.x > 0 : offset.y < 0;  // right, or down
            if (forward)
                b = c > f + kSnapSlack ? static_cast<int>(std::ceil(c))
                                       : static_cast<int>(std::floor(c + kSnapSlack));
            else
                b = c < f + kSnapSlack ? static_cast<int>(f) : static_cast<int>(std::floor(c + kSnapSlack));
        } else {
            b = RoundHalfEven(c);
        }
    }
    return SettleAt(slider, b, false);
}

bool M1Board::GuideAdjust(DirSlider& slider, Cell newPos) {
    if (!IsMovable(slider)) {
        eng::LogWarning("M1Board: asked to move a piece that is not a movable block of this board");
        return false;
    }
    // Only the coordinate along the block's own axis counts; the other one is ignored.
    const int b = slider.dir == BlockOrientation::Horizontal ? newPos.y : newPos.x;
    return SettleAt(slider, b, true);
}

// True when the block lies in the exit row and its free cells ahead reach the last column. With a
// Width of 6, a block of length 2 at column 1 ends at column 2 and needs 3 free cells. The index
// must name a block in state_.
bool M1Board::ClearRoadToTheEdge(int index) const {
    const UnblockBlock& b = state_.Blocks()[size_t(index)];
    const int lastColumn = b.col + b.length - 1;
    return b.Horizontal() && b.row == kExitCell.x &&
           lastColumn + state_.ReachOf(index).ahead == UnblockState::Width - 1;
}

// Commits the move before the animation starts, so TopLeftOf and Solved give the new cell at once.
// The animation runs even if the cell is unchanged, which brings a dragged block back. Returns
// true only when the block changed cell.
bool M1Board::SettleAt(DirSlider& slider, int b, bool guided) {
    const bool horizontal = slider.dir == BlockOrientation::Horizontal;
    const Cell oldTopLeft = TopLeftOf(slider);
    const int oldLead = horizontal ? oldTopLeft.y : oldTopLeft.x;
    int applied = oldLead;
    if (slider.dir != BlockOrientation::None) {
        applied = std::min(b, 5);
        // The state decides: a slide it refuses leaves the block where it was.
        if (applied != oldLead && state_.Apply({slider.index(), applied}) == MoveOutcome::Refused) {
            eng::LogWarning("M1Board: block " + std::to_string(slider.index()) + " cannot slide to " +
                            std::to_string(applied) + "; it stays");
            applied = oldLead;
        }
    }

    // Must follow Apply, because the target is read from state_.
    const eng::Vec3 end = GetBlockPosition(slider);
    sliderMoving = true;
    settling_.push_back(&slider);
    Vibrate(1);
    if (guided) PlaySound("slide", false);
    eng::Tweens::LocalMoveTo(slider, end, kSettleSeconds)->OnComplete([this, &slider, end, guided] {
        // One entry per settle: a block settled again before the first ended stays settling.
        settling_.erase(std::find(settling_.begin(), settling_.end(), &slider));
        // sliderMoving is cleared only after this call, so with a single block settling, a
        // listener that calls Undo is refused.
        sliderMoveOver.Invoke(slider);
        StartExitIfOnExitCell(slider, end.xy());
        sliderMoving = false;
        if (!guided) slider.localPosition = end;
    });
    return slider.dir != BlockOrientation::None && applied != oldLead;
}

// With leftTopPod (-3, 3) and gridSize 1, cell (2, 1) lies at (-2, 1).
eng::Vec3 M1Board::GetBlockPosition(const DirSlider& block) const {
    const Cell top = TopLeftOf(block);
    return eng::Vec3(leftTopPod.x + gridSize * top.y, leftTopPod.y - gridSize * top.x, 0);
}

bool M1Board::Solved() const {
    for (const DirSlider* s : sliders)
        if (s->prefabIndex == 0 && TopLeftOf(*s) == kExitCell) return true;
    return false;
}

// Judged by the cell in state_, so dragging the picture towards the exit does not start it. Also
// returns true while the exit is already running.
bool M1Board::StartExitIfOnExitCell(DirSlider& slider, eng::Vec2 checkPos) {
    if (slider.prefabIndex != 0 || TopLeftOf(slider) != kExitCell) return false;
    // The exit runs once: a drag of the escape block while it settles on the
    // exit cell must not start a second exit and a second victory.
    if (exiting_) return true;
    exiting_ = true;
    eng::Tweens::LocalMoveX(slider, kExitX, kExitSeconds)
        ->OnStart([this] { exitStartedEvent.Invoke(); })
        ->OnComplete([this] { AnnounceVictory(); });
    return true;
}

bool M1Board::Undo(const SliderUndoRecord& record) {
    if (sliderMoving) return false;
    DirSlider* block = SliderAt(record.index);
    if (!block) {
        eng::LogWarning("M1Board: undo names no block " + std::to_string(record.index) + "; refused");
        return false;
    }
    const int lead = block->dir == BlockOrientation::Horizontal ? record.leftUp.y : record.leftUp.x;
    // Tried on a copy first, because GuideAdjust would animate and play its sound even for a
    // refused move. A block already at the recorded cell skips the trial.
    UnblockState probe = state_;
    if (block->dir != BlockOrientation::None && lead != probe.Blocks()[size_t(record.index)].Lead() &&
        probe.Apply({record.index, lead}) == MoveOutcome::Refused) {
        eng::LogWarning("M1Board: undo of block " + std::to_string(record.index) + " to (" +
                        std::to_string(record.leftUp.x) + ", " + std::to_string(record.leftUp.y) +
                        ") would leave the board or cover another block; refused");
        return false;
    }
    GuideAdjust(*block, record.leftUp);
    return true;
}
