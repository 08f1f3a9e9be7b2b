#pragma once
// Drives frames the way the game loop does: pointer events are queued into
// eng::Input, then each frame applies them and steps the clock, routines and
// tweens. Start() gives a test a clean frame, clock, pause and pointer.

#include "engine/base/Frame.h"
#include "engine/base/Input.h"
#include "engine/base/Pointer.h"
#include "state/PlayPause.h"

namespace frames {

inline constexpr float kDt = 1.f / 60;

inline void Start() {
    eng::Frame::Reset();
    PlayPause::Main().Reset();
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

// A finger down at `from`, moving in `steps` frames to `to`, lifted there on
// the next frame.
inline void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 4) {
    Finger(eng::PointerPhase::Down, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        Finger(eng::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps));
        Step();
    }
    Finger(eng::PointerPhase::Up, to);
    Step();
}
inline void Tap(eng::Vec2 at) {
    Drag(at, at, 0);
}

}  // namespace frames
