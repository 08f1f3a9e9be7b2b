#include "engine/base/Input.h"

namespace eng {

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::Reset() {
    queue_.clear();
    press_.reset();
    call_.reset();
    endedThisFrame_.reset();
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

bool Input::Apply(const PointerEvent& e) {
    const bool up = e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel;
    // A Down or an Up already happened this frame: the next one waits.
    const bool changed = call_ && call_->phase != PressPhase::Move;

    if (Presses(e)) {
        if (e.phase == PointerPhase::Move) {
            press_->at = e.screen;
            Call(call_ && call_->phase == PressPhase::Down ? PressPhase::Down : PressPhase::Move, e.screen);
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
    Call(PressPhase::Down, e.screen);
    return true;
}

}  // namespace eng
