#include "engine/base/Input.h"

#include <algorithm>

#include "engine/base/Physics2D.h"

namespace eng {

namespace detail {
void ForgetCollider(const Collider2D* c) {
    Input::Main().Forget(c);
}
}  // namespace detail

Input& Input::Main() {
    // Never destroyed: colliders and dispatchers that outlive the statics
    // (panels a singleton keeps) still unregister from it at exit.
    static Input* const input = new Input;
    return *input;
}

void Input::Reset() {
    queue_.clear();
    press_.reset();
    call_.reset();
    endedThisFrame_.reset();
}

void Input::Listen(PressArea& area) {
    if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end()) areas_.push_back(&area);
}

void Input::Unlisten(PressArea& area) {
    std::erase(areas_, &area);
}

Collider2D* Input::ColliderAt(Vec2 screen) const {
    Collider2D* best = nullptr;
    for (const PressArea* area : areas_) {
        Collider2D* c = area->ColliderAt(screen);
        if (c && (!best || DrawsAfter(c->owner(), best->owner()))) best = c;
    }
    return best;
}

void Input::Queue(const PointerEvent& e) {
    queue_.push_back({e, e.phase == PointerPhase::Down ? ColliderAt(e.screen) : nullptr});
}

void Input::Forget(const Collider2D* c) {
    for (Queued& q : queue_)
        if (q.hit == c) q.hit = nullptr;
    if (call_ && call_->hit == c) call_->hit = nullptr;
}

void Input::BeginFrame() {
    call_.reset();
    endedThisFrame_.reset();
    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;  // the rest waits for the next frame, in order
        queue_.pop_front();
    }
    if (!call_ && press_) Call(PressPhase::Move, press_->at);  // held still: a move anyway
}

bool Input::Apply(const Queued& q) {
    const PointerEvent& e = q.e;
    const bool up = e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel;
    // A Down or an Up already happened this frame: the next one waits.
    const bool changed = call_ && call_->phase != PressPhase::Move;

    if (Presses(e)) {
        if (e.phase == PointerPhase::Move) {
            press_->at = e.screen;
            // A move in the frame of its down moves the down; the hit stays the press point's.
            if (call_ && call_->phase == PressPhase::Down)
                call_->screen = e.screen;
            else
                Call(PressPhase::Move, e.screen);
            return true;
        }
        if (changed) return false;
        if (up) {
            Call(PressPhase::Up, e.screen);
            endedThisFrame_ = press_;
            press_.reset();
            return true;
        }
        // A second Down of the same pointer: the release in between was lost.
        Call(PressPhase::Up, press_->at);
        press_.reset();
        return false;
    }

    if (press_) {
        // Fingers come before the mouse: a finger ends the mouse's press.
        if (e.phase == PointerPhase::Down && e.source == PointerSource::Touch &&
            press_->source == PointerSource::Mouse) {
            if (changed) return false;
            Call(PressPhase::Up, press_->at);
            press_.reset();
            return false;
        }
        return true;  // another pointer: not the play area's
    }

    if (endedThisFrame_ && endedThisFrame_->source == e.source && endedThisFrame_->id == e.id &&
        e.phase == PointerPhase::Move) {
        // The mouse's release is where the pointer is when the frame begins;
        // a finger's move after its own end waits for the next frame.
        if (e.source == PointerSource::Touch) return false;
        call_->screen = e.screen;
        return true;
    }
    if (e.phase != PointerPhase::Down) return true;  // a pointer that is not pressing
    if (changed) return false;
    press_ = Press{e.source, e.id, e.screen};
    ++serial_;
    Call(PressPhase::Down, e.screen, q.hit);
    return true;
}

}  // namespace eng
