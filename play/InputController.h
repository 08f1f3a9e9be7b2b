#pragma once
// InputController: the touch dispatcher of one play area. While enabled it
// reads eng::Input::Main() once per frame and turns the first finger (or, with
// no finger down, the left mouse button) into down / move / up calls on every
// handler in `handles`, in list order. Each call runs to its end before the
// next handler's call starts.
//
// Frame by frame (what one Step calls on every handler):
//
//   pointer in this frame                     call      mouseDown after
//   ----------------------------------------  --------  ---------------
//   no handlers                               nothing   unchanged
//   no finger, mouse went down                Down      set
//   no finger, mouse came up                  Up        cleared
//   no finger, mouse held (moved or not)      Move      set
//   no finger, mouse idle                     nothing   cleared
//   first finger Began                        Down      unchanged
//   first finger Ended / Canceled             Up        unchanged
//   first finger Moved / Stationary           Move      unchanged
//   fingers after the first                   nothing   unchanged
//   dispatcher disabled                       nothing   unchanged
//
// So a finger held still gets a move call every frame, and a press and its
// release always come as Down in one frame and Up in a later one (eng::Input
// spreads them). Disabling between a down and an up loses the up: handlers
// must accept a new down without a preceding up.
//
// The per-frame step runs as a routine of the frame (eng::StartRoutine): it
// starts on the Step after Enable and stops at Disable or destruction.

#include <vector>

#include "engine/base/Scheduler.h"
#include "play/InputHandler.h"

class InputController {
public:
    InputController() = default;
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    std::vector<InputHandler*> handles;  // not owned; the owner keeps them alive while listed
    bool mouseDown = false;              // the left button went down and has not come up yet

    void Enable();
    void Disable();
    bool enabled() const { return poll_.Active(); }

    // One dispatch from the current eng::Input state (the frame routine calls it).
    void Step();

private:
    template <class Call>
    void CallAll(Call call);

    eng::Handle poll_;
};
