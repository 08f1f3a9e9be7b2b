#include "core/DirSlider.h"

#include <algorithm>
#include <climits>
#include <utility>

DirSlider::DirSlider(BlockOrientation dir_, int row, int col, int length_) {
    dir = dir_;
    length = length_;
    leftUp = {Cell(row, col)};
}

void DirSlider::SetOccupa(std::vector<Cell> vs) {
    leftUp.clear();
    Slider::SetOccupa(std::move(vs));
    const Cell first = LeftUp();
    leftUp.push_back(first);
    if (dir != BlockOrientation::Horizontal || occupa.empty()) return;
    for (int a = 1;; ++a) {
        const Cell below = first + Cell(a, 0);
        if (std::find(occupa.begin(), occupa.end(), below) == occupa.end()) break;
        leftUp.push_back(below);
    }
}

Cell DirSlider::LeftUp(const std::vector<Cell>& cells) {
    Cell top(INT_MAX, INT_MAX);
    for (const Cell& c : cells) {
        top.x = std::min(top.x, c.x);
        top.y = std::min(top.y, c.y);
    }
    return top;
}

namespace {

// Spans [a0, a1] and [b0, b1] overlap: either start or end of one lies in the other.
bool SpansOverlap(int a0, int a1, int b0, int b1) {
    return DirSlider::IsInRange(a0, b0, b1) || DirSlider::IsInRange(a1, b0, b1) ||
           DirSlider::IsInRange(b0, a0, a1) || DirSlider::IsInRange(b1, a0, a1);
}

}  // namespace

bool DirSlider::Intersects(const DirSlider& other) const {
    const int L = length, M = other.length;
    const bool otherHorizontal = other.dir == BlockOrientation::Horizontal;
    switch (dir) {
        case BlockOrientation::None:
            return false;
        case BlockOrientation::Horizontal:
            for (const Cell& s : leftUp) {
                for (const Cell& o : other.leftUp) {
                    if (otherHorizontal) {
                        if (s.x == o.x && SpansOverlap(s.y, s.y + L - 1, o.y, o.y + M - 1)) return true;
                    } else {
                        // The other block stands across this one's row: the first pair decides
                        // unless it shares the row span without reaching the column.
                        if (!IsInRange(s.x, o.x, o.x + M - 1)) return false;
                        if (IsInRange(o.y, s.y, s.y + L - 1)) return true;
                    }
                }
            }
            return false;
        case BlockOrientation::Vertical:
            for (const Cell& s : leftUp) {
                for (const Cell& o : other.leftUp) {
                    if (otherHorizontal) {
                        if (!IsInRange(o.x, s.x, s.x + L - 1)) return false;
                        if (IsInRange(s.y, o.y, o.y + M - 1)) return true;
                    } else {
                        if (s.y == o.y && SpansOverlap(s.x, s.x + L - 1, o.x, o.x + M - 1)) return true;
                    }
                }
            }
            return false;
    }
    return false;
}

bool DirSlider::Move(eng::Vec2 des, Cell move, MoveEnd callback, bool forceMove) {
    if (moveAnim && !forceMove) return false;
    for (Cell& c : leftUp) c += move;
    for (Cell& c : occupa) c += move;

    const eng::Vec3 to(des);
    const float duration = eng::Vec3::Distance(localPosition, to) / 12.f;
    eng::TweenPtr anim = eng::Tweens::LocalMoveTo(*this, to, duration);
    anim->SetEase(eng::Ease::InSine);
    // The completion clears the guard only when it belongs to this animation: a
    // forced move that ends first must not let a second non-forced move overlap.
    eng::Tween* self = anim.get();
    anim->OnComplete([this, self, cb = std::move(callback)] {
        if (moveAnim.get() == self) moveAnim.reset();
        if (cb) cb(*this);
    });
    if (!forceMove) moveAnim = std::move(anim);
    return true;
}
