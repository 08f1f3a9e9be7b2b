#include "play/InputController.h"

#include "engine/base/CanvasFrame.h"
#include "engine/base/Input.h"
#include "engine/base/Node.h"
#include "engine/base/Physics2D.h"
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

InputController::InputController() {
    eng::Input::Main().Listen(*this);
}

InputController::~InputController() {
    poll_.Cancel();
    eng::Input::Main().Unlisten(*this);
}

eng::Collider2D* InputController::ColliderAt(eng::Vec2 screen) const {
    if (hitLayers == 0 || handles.empty() || !enabled()) return nullptr;
    const eng::Vec2 world = toWorld ? toWorld(screen) : eng::CanvasFrame::Main().ScreenToLayout(screen);
    return eng::Physics2D::OverlapPoint(world, hitLayers);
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
    const std::optional<eng::PressCall>& call = eng::Input::Main().call();
    const bool ours = open_ != 0 && call && call->press == open_;
    if (open_ != 0 && !ours) {
        // Its release came while this dispatcher was off: make it now.
        const eng::Vec2 p = last_;
        open_ = 0;
        CallAll([p](InputHandler& h) { h.HandleTouchUp(p); });
    }
    if (!call) return;
    const eng::Vec2 p = call->screen;
    switch (call->phase) {
        case eng::PressPhase::Down: {
            open_ = call->press;
            last_ = p;
            // The press's one lookup, made when it arrived; another area's
            // collider is not this one's.
            eng::Collider2D* hit = call->hit;
            if (hit && (hit->layer < 0 || hit->layer > 31 || !(hitLayers & (1u << hit->layer)))) hit = nullptr;
            CallAll([p, hit](InputHandler& h) { h.HandleTouchDown(p, hit); });
            break;
        }
        case eng::PressPhase::Move:
            if (!ours) return;
            last_ = p;
            CallAll([p](InputHandler& h) { h.HandleTouchMove(p); });
            break;
        case eng::PressPhase::Up:
            if (!ours) return;
            open_ = 0;
            CallAll([p](InputHandler& h) { h.HandleTouchUp(p); });
            break;
    }
}
