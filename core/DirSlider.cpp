/*
 * Keeps a block's form as offsets from its top-left cell, turns it back into board cells at a
 * given place, and animates the block with one guarded non-forced move at a time.
 */
#include "core/DirSlider.h"

#include <algorithm>
#include <climits>
#include <utility>

void DirSlider::SetShape(const std::vector<Cell>& cells) {
    const Cell top = LeftUp(cells);
    shape = cells;
    for (Cell& c : shape) c = c - top;
}

std::vector<Cell> DirSlider::CellsAt(Cell topLeft) const {
    std::vector<Cell> cells = shape;
    for (Cell& c : cells) c += topLeft;
    return cells;
}

// A horizontal shape (0, 0), (1, 0), (2, 0) counts 3, as (3, 0) is not found; other orientations
// stop at 1.
int DirSlider::LeadCount() const {
    if (shape.empty()) return 0;
    int count = 1;
    if (dir != BlockOrientation::Horizontal) return count;
    while (std::find(shape.begin(), shape.end(), Cell(count, 0)) != shape.end()) ++count;
    return count;
}

Cell DirSlider::LeftUp(const std::vector<Cell>& cells) {
    Cell top(INT_MAX, INT_MAX);
    for (const Cell& c : cells) {
        top.x = std::min(top.x, c.x);
        top.y = std::min(top.y, c.y);
    }
    return top;
}

bool DirSlider::Move(eng::Vec2 des, MoveEnd callback, bool forceMove) {
    if (!CanMove(forceMove)) return false;
    const eng::Vec3 to(des);
    const float duration = eng::Vec3::Distance(localPosition, to) / 12.f;
    eng::TweenPtr anim = eng::Tweens::LocalMoveTo(*this, to, duration);
    anim->SetEase(eng::Ease::InSine);
    // The completion clears the guard only when it belongs to this animation: a
    // forced move that ends first must not let a second non-forced move overlap.
    eng::Tween* self = anim.get();
    anim->OnComplete([this, self, cb = std::move(callback)] {
        // Cleared before the callback runs, so that the callback can start the next non-forced
        // move at once.
        if (moveAnim.get() == self) moveAnim.reset();
        if (cb) cb(*this);
    });
    // A forced move is not stored, so it never blocks a later one.
    if (!forceMove) moveAnim = std::move(anim);
    return true;
}
