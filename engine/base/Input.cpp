#include "engine/base/Input.h"

#include <algorithm>

namespace eng {

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::Reset() {
    touches_.clear();
    changedThisFrame_.clear();
    queue_.clear();
    mouseHeld_ = mouseWentDown_ = mouseWentUp_ = false;
}

Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    changedThisFrame_.clear();
    mouseWentDown_ = mouseWentUp_ = false;
    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;  // the rest waits for the next frame, in order
        queue_.pop_front();
    }
}

bool Input::Apply(const PointerEvent& e) {
    if (e.source == PointerSource::Mouse) {
        switch (e.phase) {
            case PointerPhase::Down:
                if (mouseWentDown_ || mouseWentUp_) return false;
                mouseHeld_ = mouseWentDown_ = true;
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                if (mouseWentDown_ || mouseWentUp_) return false;
                if (!mouseHeld_) return true;  // a release we never saw pressed
                mouseHeld_ = false;
                mouseWentUp_ = true;
                break;
            case PointerPhase::Move:
                break;
        }
        mouse_ = e.screen;
        return true;
    }
    bool changed =
        std::find(changedThisFrame_.begin(), changedThisFrame_.end(), e.id) != changedThisFrame_.end();
    Touch* t = FindTouch(e.id);
    switch (e.phase) {
        case PointerPhase::Down:
            if (changed) return false;
            if (t)
                t->phase = TouchPhase::Began, t->position = e.screen;
            else
                touches_.push_back({e.id, e.screen, TouchPhase::Began});
            changedThisFrame_.push_back(e.id);
            break;
        case PointerPhase::Move:
            if (!t) return true;
            if (changed && t->phase != TouchPhase::Began) return false;  // a move after its own end waits
            t->position = e.screen;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!t) return true;
            if (changed) return false;
            t->position = e.screen;
            t->phase = e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changedThisFrame_.push_back(e.id);
            break;
    }
    return true;
}

}  // namespace eng
