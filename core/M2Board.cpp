/*
 * Turns a finger offset into a one-cell step, lets state_ accept or refuse it, and only then
 * animates the block. Positions follow state_, except in InGrid, which rewrites a block's cells
 * from where it stands. sliderInMove links the parts: Move raises it, the end of the animation
 * clears it, and meanwhile MoveSlider skips the re-alignment and Undo refuses. SetBoardSize has to
 * come first, because steps need gridSize and InGrid needs gridPos.
 */
#include "core/M2Board.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "engine/base/Tween.h"

namespace {

constexpr float kAlignSlack = 0.01f;  // a block this close to a cell corner stands on that cell
constexpr float kExitDelay = 0.2f;
constexpr float kExitSeconds = 0.8f;
constexpr float kExitY = -16.8f;  // local y the escape block leaves to
// FindMode gives nullptr for a mode without a row, so this dereference needs the Escape row to
// stay in kModes.
const Cell kExitCell = FindMode(Mode::Escape)->exitCell;  // the escape block's top-left cell at the exit

}  // namespace

void M2Board::SetBoardSize(float sizeRatio, Cell size_, float sliderScal_, float space, eng::Vec2 offset) {
    size = size_;
    sliderInMove = false;
    // sliderScal must be set before sliderSize is scaled below and before InitBoard, which derives
    // gridSize from it.
    sliderScal = sizeRatio * sliderScal_;
    pivotOffset = offset * sizeRatio;
    sliderSpace = sizeRatio * space;
    sliderSize = sliderSize * sliderScal;
    InitBoard(sizeRatio, size, sliderSize, sliderSpace);
    GenRandomSlider();
}

void M2Board::InitBoard(float scale, Cell size_, float sliderSize_, float space) {
    LayoutGrid(size_, sliderSize_, space);
    // gridSize is the distance of one step. It must match the spacing of gridPos to within
    // kAlignSlack, or InGrid finds no corner after a move.
    gridSize = sliderScal * 2.56f;
    // A board too small to contain the exit cell has no gridPos entry for it, so the corner is
    // computed instead.
    VP = gridPos.Inside(kExitCell) ? gridPos[kExitCell] : CellCorner(kExitCell);
    leftTopPod = startPos;
}

void M2Board::RecordOldVal(DirSlider& slider) {
    oldVal = TopLeftOf(slider);
}

void M2Board::StartState(const std::vector<Cell>& topLefts) {
    std::vector<EscapeBlock> blocks;
    blocks.reserve(topLefts.size());
    for (size_t i = 0; i < topLefts.size(); ++i) {
        // topLefts lists the movable blocks first and then the obstacles: with 10 sliders, entry
        // 10 is the first obstacle. The state keeps this order, which is why PieceOf's result can
        // index its blocks.
        const bool obstacle = i >= sliders.size();
        const DirSlider& piece = PieceAt(i);
        blocks.push_back({piece.CellsAt(topLefts[i]), piece.prefabIndex, obstacle});
    }
    state_ = EscapeState(std::move(blocks));
}

Cell M2Board::TopLeftOf(const DirSlider& piece) const {
    const int i = PieceOf(piece);
    // An unknown piece, or one asked for before the state is filled, gets (-1, -1), which can
    // never equal the exit cell.
    if (i < 0 || i >= static_cast<int>(state_.Blocks().size())) return Cell(-1, -1);
    return state_.Blocks()[size_t(i)].TopLeft();
}

Cell M2Board::InGrid(DirSlider& slider) {
    const eng::Vec2 pos = slider.localPosition.xy();
    for (int i = 0; i < gridPos.rows(); ++i) {
        for (int j = 0; j < gridPos.columns(); ++j) {
            if (eng::Vec2::Distance(gridPos(i, j), pos) >= kAlignSlack) continue;
            const int piece = PieceOf(slider);
            if (piece >= 0 && !state_.Blocks()[size_t(piece)].cells.empty()) {
                std::vector<EscapeBlock> blocks = state_.Blocks();
                std::vector<Cell>& cells = blocks[size_t(piece)].cells;
                // The whole block shifts by the difference between the corner found and its first
                // cell: from (2, 1) to (3, 1) d is (1, 0), and every cell moves down one row.
                const Cell d = Cell(i, j) - cells[0];
                if (d != Cell(0, 0)) {
                    for (Cell& c : cells) c += d;
                    state_ = EscapeState(std::move(blocks));
                }
            }
            return Cell(i, j);
        }
    }
    return Cell(-1, -1);
}

M2Board::Step M2Board::StepFor(eng::Vec2 offset) const {
    if (std::fabs(offset.x) > std::fabs(offset.y)) {
        if (offset.x > 0) return {Cell(0, 1), eng::Vec2(gridSize, 0)};
        return {Cell(0, -1), eng::Vec2(-gridSize, 0)};
    }
    // Rows count downwards while y grows upwards, hence the opposite signs: an offset of (3, -5)
    // gives row +1 and y -gridSize.
    if (offset.y > 0) return {Cell(-1, 0), eng::Vec2(0, gridSize)};
    return {Cell(1, 0), eng::Vec2(0, -gridSize)};
}

bool M2Board::MoveSlider(DirSlider& slider, eng::Vec2 offset) {
    if (!IsMovable(slider)) return false;  // obstacles stay where the stage puts them
    curSlider = &slider;
    // While a move animates, a block may still stand on the corner of the cell it
    // is leaving, and re-aligning it would hand it back its old cells.
    if (!sliderInMove) InGrid(slider);
    const Step step = StepFor(offset);
    if (!state_.Allows({slider.index(), step.cell})) return false;
    Vibrate(1);
    return Move(slider, slider.localPosition.xy() + step.position, step.cell, false);
}

bool M2Board::Move(DirSlider& slider, eng::Vec2 des, Cell move, bool forceMove) {
    // The state takes the step only when the block can start it.
    if (slider.CanMove(forceMove) && state_.Apply({PieceOf(slider), move}) == MoveOutcome::Refused) {
        eng::LogWarning("M2Board: block " + std::to_string(slider.index()) + " cannot step by (" +
                        std::to_string(move.x) + ", " + std::to_string(move.y) + "); it stays");
        return false;
    }
    // Raised before slider.Move, because a callback that ran within that call would otherwise
    // clear the flag first and leave it set for good.
    sliderInMove = true;
    const bool started = slider.Move(
        des,
        [this](DirSlider& moved) {
            // The flag falls last, so a listener of sliderMoveOver that calls Undo is still
            // refused.
            StartExitIfOnExitCell(moved);
            sliderMoveOver.Invoke(moved);
            sliderInMove = false;
        },
        forceMove);
    if (!started) return false;  // the earlier move's end clears sliderInMove
    PlaySound("slide", true);
    return true;
}

bool M2Board::Solved() const {
    // The state takes a step before its animation starts, so this turns true while the block is
    // still sliding to the exit cell.
    for (const DirSlider* s : sliders)
        if (s->prefabIndex == 0 && TopLeftOf(*s) == kExitCell) return true;
    return false;
}

void M2Board::StartExitIfOnExitCell(DirSlider& slider) {
    // exiting_ lets the exit start once; a second call would add another animation and announce
    // the victory again.
    if (slider.prefabIndex != 0 || TopLeftOf(slider) != kExitCell || exiting_) return;
    exiting_ = true;
    eng::Tweens::LocalMoveY(slider, kExitY, kExitSeconds)
        ->SetDelay(kExitDelay)
        ->OnStart([this] { exitStartedEvent.Invoke(); })
        ->OnComplete([this] { AnnounceVictory(); });
}

bool M2Board::UndoMoveSlider(DirSlider& slider, eng::Vec2 offset) {
    const Step step = StepFor(offset);
    return Move(slider, slider.localPosition.xy() + step.position, step.cell, true);
}

bool M2Board::Undo(const SliderUndoRecord& record) {
    if (sliderInMove) return false;
    DirSlider* block = SliderAt(record.index);
    if (!block) {
        eng::LogWarning("M2Board: undo names no block " + std::to_string(record.index) + "; refused");
        return false;
    }
    const Cell now = TopLeftOf(*block);
    // For a block now at (3, 1) and recorded at (2, 1), back is (-1, 0). A record of the cell it
    // already stands on gives (0, 0) and fails the one-cell test below.
    const Cell back = record.leftUp - now;
    const std::string what = "M2Board: undo of block " + std::to_string(record.index) + " to (" +
                             std::to_string(record.leftUp.x) + ", " + std::to_string(record.leftUp.y) + ")";
    // One undo reverts one recorded one-cell move; anything else (after guided
    // moves, which are not recorded) cannot be replayed safely.
    if (std::abs(back.x) + std::abs(back.y) != 1) {
        eng::LogWarning(what + " is not one cell from where it stands; refused");
        return false;
    }
    if (!state_.Allows({record.index, back})) {
        eng::LogWarning(what + " would leave the board or cover another block; refused");
        return false;
    }
    // The offset is built so that StepFor turns it into `back` again: (-1, 0) becomes (0, 1),
    // whose positive y means one row up.
    return UndoMoveSlider(*block, eng::Vec2(static_cast<float>(back.y), static_cast<float>(-back.x)));
}
