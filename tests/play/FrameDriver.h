#pragma once
// Drives frames the way the game loop does: pointer events are queued into
// eng::Input, then each frame applies them and steps the clock, routines and
// tweens. Start() gives a test a clean frame, clock and pointer.

#include "engine/base/Frame.h"
#include "engine/base/Input.h"
#include "engine/base/Pointer.h"

namespace frames {

inline constexpr float kDt = 1.f / 60;

inline void Start() {
    eng::Frame::Reset();
    eng::Input::Main().Reset();
}

inline void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
        eng::Input::Main().BeginFrame();
        eng::Frame::Step(kDt);
    }
}

// Steps frames until `seconds` of game time have passed.
inline void Run(float seconds) {
    Step(static_cast<int>(seconds / kDt + 0.999f));
}

inline void Mouse(eng::PointerPhase phase, eng::Vec2 screen) {
    eng::Input::Main().Queue({phase, screen, 0, eng::PointerSource::Mouse});
}
inline void Finger(eng::PointerPhase phase, eng::Vec2 screen, int id = 1) {
    eng::Input::Main().Queue({phase, screen, id, eng::PointerSource::Touch});
}

}  // namespace frames
