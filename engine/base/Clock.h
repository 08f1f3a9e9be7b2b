#pragma once
// The game clock. Frame::Step advances it by the real seconds of a frame;
// scaled time runs at timeScale (0 pauses it), real time ignores the scale.
// Everything that waits or animates on "game time" reads the scaled side.

namespace eng {

class Clock {
public:
    // The clock of the main loop, the one Frame::Step advances.
    static Clock& Main();

    float timeScale = 1.f;  // negative or NaN scales count as 0

    float deltaTime() const { return deltaTime_; }  // scaled seconds of the last frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }  // scaled seconds since Reset
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }  // frames stepped since Reset

    // One frame of realSeconds; a negative or NaN step counts as 0.
    void Advance(float realSeconds);
    // Zero time and frames, and set timeScale back to 1.
    void Reset();

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    long frameCount_ = 0;
};

}  // namespace eng
