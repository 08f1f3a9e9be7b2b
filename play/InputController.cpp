#include "play/InputController.h"

#include "engine/base/Input.h"
#include "engine/base/Node.h"
#include "engine/base/Routine.h"

namespace {

// Polls the dispatcher once per frame until the routine is cancelled; the
// dispatcher cancels it before it goes away, so the pointer never dangles.
eng::Routine Poll(InputController* controller) {
    for (;;) {
        co_await eng::NextFrame();
        controller->Step();
    }
}

}  // namespace

InputController::~InputController() {
    poll_.Cancel();
}

void InputController::Enable() {
    if (poll_.Active()) return;
    poll_ = eng::StartRoutine(Poll(this));
}

void InputController::Disable() {
    poll_.Cancel();
}

template <class Call>
void InputController::CallAll(Call call) {
    // A handler may change the list (or disable this dispatcher) from its
    // call; the frame's calls go to the handlers listed when it began.
    const std::vector<InputHandler*> list = handles;
    eng::DeferNodeDeletion keepNodes;
    for (InputHandler* h : list)
        if (h) call(*h);
}

void InputController::Step() {
    if (handles.empty()) return;
    const eng::Input& in = eng::Input::Main();
    if (in.touchCount() == 0) {
        const eng::Vec2 p = in.mousePosition();
        if (in.GetMouseButtonDown()) {
            mouseDown = true;
            CallAll([p](InputHandler& h) { h.HandleTouchDown(p); });
        } else if (in.GetMouseButtonUp()) {
            mouseDown = false;
            CallAll([p](InputHandler& h) { h.HandleTouchUp(p); });
        } else if (mouseDown) {
            // The release came while this dispatcher was off: the press is
            // over, and a later one starts with its own down.
            if (!in.GetMouseButton()) {
                mouseDown = false;
                return;
            }
            CallAll([p](InputHandler& h) { h.HandleTouchMove(p); });
        }
        return;
    }
    const eng::Touch& t = in.GetTouch(0);
    const eng::Vec2 p = t.position;
    switch (t.phase) {
        case eng::TouchPhase::Began:
            CallAll([p](InputHandler& h) { h.HandleTouchDown(p); });
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled:
            CallAll([p](InputHandler& h) { h.HandleTouchUp(p); });
            break;
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            CallAll([p](InputHandler& h) { h.HandleTouchMove(p); });
            break;
    }
}
