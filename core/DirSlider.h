#pragma once
// DirSlider: a block of UNBLOCK or ESCAPE. Beside its cells it keeps its lead
// cells (`leftUp`) and moves with an animation that reports its end. Which
// moves are allowed the boards ask their state (UnblockState, EscapeState).
//
// Invariant: after SetOccupa, leftUp[0] is the top-left cell of occupa; every
// move shifts occupa and leftUp together by the same cell step.

#include <functional>
#include <optional>
#include <vector>

#include "core/BlockTemplate.h"
#include "core/Slider.h"
#include "engine/base/Tween.h"

class DirSlider : public Slider {
public:
    using MoveEnd = std::function<void(DirSlider&)>;

    // Lead cells: entry 0 the top-left cell; a horizontal block goes on with the
    // cells straight below entry 0 (same column) for as long as it covers them.
    std::vector<Cell> leftUp;
    eng::TweenPtr moveAnim;  // the running non-forced move animation, or null
    // The template the block was built from (picture for the renderer).
    std::optional<BlockTemplate> blockTemplate;

    DirSlider() = default;

    using Slider::SetOccupa;
    void SetOccupa(std::vector<Cell> vs) override;  // also rebuilds leftUp

    // The top-left cell of `cells`: the smallest row and the smallest column,
    // each taken separately (so possibly a cell the list does not hold). For an
    // empty list both are INT32_MAX.
    static Cell LeftUp(const std::vector<Cell>& cells);
    Cell LeftUp() const { return LeftUp(occupa); }

    // Shifts the cells by `move` at once and animates the local position to
    // `des` (distance / 12 seconds, ease-in sine); `callback` gets the block
    // when the animation ends. Without forceMove a move is refused (false,
    // nothing changed) while an earlier non-forced move still animates.
    bool Move(eng::Vec2 des, Cell move, MoveEnd callback, bool forceMove);
};
