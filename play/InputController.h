#pragma once
// InputController: the touch dispatcher of one play area. While enabled it
// reads the frame's press call (eng::Input::Main(), where the pointer is put
// in order) and makes it a down, move or up call on every handler in
// `handles`, in list order. Each call runs to its end before the next
// handler's call starts.
//
// A handler always sees down, moves, up of one press in that order. Frame by
// frame (what one Step calls on every handler):
//
//   the frame's press call          this area's press  calls
//   ------------------------------  -----------------  ------------------------
//   no handlers                     any                nothing
//   none                            none               nothing
//   Down                            none               Down
//   Move / Up of the press it saw   open               Move / Up
//   Move / Up of another press      none               nothing (it began while
//                                                      this area was off)
//   Down                            open (its up came  Up at the last position,
//                                   while it was off)  then Down
//   none, or another press's        open               Up at the last position
//   Move / Up
//   dispatcher disabled             any                nothing
//
// So a press that this dispatcher was switched off in the middle of ends
// with an up made at its last position, on the first frame it is back on.
//
// Each Down carries the collider its press landed on. The dispatcher is the
// play area that eng::Input asks (ColliderAt: on `hitLayers`, while enabled)
// when the down arrives, as part of the press's one hit test (UiInput.h);
// Step hands that answer to every handler and looks nothing up again.
//
// The per-frame step runs as a routine of the frame (eng::StartRoutine): it
// starts on the Step after Enable and stops at Disable or destruction.

#include <functional>
#include <vector>

#include "engine/base/Input.h"
#include "engine/base/Math.h"
#include "engine/base/Scheduler.h"
#include "play/InputHandler.h"

class InputController : public eng::PressArea {
public:
    InputController();
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    std::vector<InputHandler*> handles;  // not owned; the owner keeps them alive while listed
    // The collider layers a down is looked up on, once, for every handler (0: none).
    unsigned hitLayers = 0;
    // Screen pixels to the world point of that lookup; the canvas frame's when empty.
    std::function<eng::Vec2(eng::Vec2)> toWorld;


    void Enable();
    void Disable();
    bool enabled() const { return poll_.Active(); }
    // The handlers saw a press go down and not yet come up.
    bool pressOpen() const { return open_ != 0; }

    // One dispatch from the current eng::Input state (the frame routine calls it).
    void Step();

    // The topmost collider on `hitLayers` under the screen point; nullptr
    // while disabled or without layers.
    eng::Collider2D* ColliderAt(eng::Vec2 screen) const override;

private:
    template <class Call>
    void CallAll(Call call);

    eng::Handle poll_;
    long open_ = 0;  // the serial of the press the handlers saw go down; 0: none
    eng::Vec2 last_;
};
