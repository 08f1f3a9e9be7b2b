#pragma once
// DirSlider: a block of UNBLOCK or ESCAPE, the view of one piece of its
// board's state. It keeps its form (the cells it covers, relative to its
// top-left cell) and the template it was drawn from; which cells it stands on
// its board's state says (SliderBoard::CellsOf), and which moves are allowed
// the state decides (UnblockState, EscapeState). It moves with an animation
// that reports its end.

#include <functional>
#include <optional>
#include <vector>

#include "core/BlockTemplate.h"
#include "core/Slider.h"
#include "engine/base/Tween.h"

class DirSlider : public Slider {
public:
    using MoveEnd = std::function<void(DirSlider&)>;

    // The block's cells less its top-left cell, in the order its stage record
    // lists them: its form, fixed when the block is built.
    std::vector<Cell> shape;
    eng::TweenPtr moveAnim;  // the running non-forced move animation, or null
    // The template the block was built from (picture for the renderer).
    std::optional<BlockTemplate> blockTemplate;

    DirSlider() = default;

    // Takes the form of a block standing on `cells`.
    void SetShape(const std::vector<Cell>& cells);
    // The block's cells with its top-left cell at `topLeft`.
    std::vector<Cell> CellsAt(Cell topLeft) const;
    // Lead cells: one, the top-left cell; a horizontal block adds the cells
    // straight below it (same column) for as long as it covers them.
    int LeadCount() const;

    // The top-left cell of `cells`: the smallest row and the smallest column,
    // each taken separately (so possibly a cell the list does not hold). For an
    // empty list both are INT32_MAX.
    static Cell LeftUp(const std::vector<Cell>& cells);

    // Animates the local position to `des` (distance / 12 seconds, ease-in
    // sine); `callback` gets the block when the animation ends. Without
    // forceMove a move is refused (false, nothing started) while an earlier
    // non-forced move still animates.
    bool Move(eng::Vec2 des, MoveEnd callback, bool forceMove);
    // Whether Move would start now.
    bool CanMove(bool forceMove) const { return forceMove || !moveAnim; }
};
