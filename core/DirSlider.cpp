#include "core/DirSlider.h"

#include <algorithm>
#include <climits>
#include <utility>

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
