#pragma once
// InputHandler: what the touch dispatcher (InputController) calls. Positions
// are screen pixels with the origin at the bottom-left corner; each handler
// converts them to its own space (see BoardCamera.h).
//
// A down comes with what the press landed on: the topmost collider on the
// dispatcher's hit layers, looked up once for every handler (nullptr: none).

#include "engine/base/Math.h"

namespace eng {
class Collider2D;
}

class InputHandler {
public:
    virtual ~InputHandler() = default;
    virtual void HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) = 0;
    virtual void HandleTouchMove(eng::Vec2 touch) = 0;
    virtual void HandleTouchUp(eng::Vec2 touch) = 0;
};
