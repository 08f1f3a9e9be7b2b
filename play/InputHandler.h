#pragma once
// InputHandler: what the touch dispatcher (InputController) calls. Positions
// are screen pixels with the origin at the bottom-left corner; each handler
// converts them to its own space (see BoardCamera.h).

#include "engine/base/Math.h"

class InputHandler {
public:
    virtual ~InputHandler() = default;
    virtual void HandleTouchDown(eng::Vec2 touch) = 0;
    virtual void HandleTouchMove(eng::Vec2 touch) = 0;
    virtual void HandleTouchUp(eng::Vec2 touch) = 0;
};
