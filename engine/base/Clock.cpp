#include "engine/base/Clock.h"

namespace eng {

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

void Clock::Advance(float realSeconds) {
    // `!(x > 0)` also catches NaN: a backwards or undefined step would break
    // every running timer, so it becomes an empty frame.
    if (!(realSeconds > 0)) realSeconds = 0;
    float scale = timeScale > 0 ? timeScale : 0;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * scale;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::Reset() {
    *this = Clock{};
}

}  // namespace eng
