#include "engine/base/Frame.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/FrameHooks.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"

namespace eng::Frame {

namespace {
bool inStep = false;

struct StepFlag {
    StepFlag() { inStep = true; }
    ~StepFlag() { inStep = false; }
};
}  // namespace

bool InStep() {
    return inStep;
}

void Step(float realSeconds) {
    if (inStep) {
        LogError("Frame::Step called from inside a frame step; ignored");
        return;
    }
    // Declared first so that nodes destroyed by any callback below are
    // deleted only after the whole step, when no callback can still use them.
    DeferNodeDeletion deferDeletion;
    StepFlag flag;
    Clock& clock = Clock::Main();
    clock.Advance(realSeconds);
    detail::StepScheduler(clock);
    detail::StepTweens(clock);
}

void Run(float seconds, float dt) {
    if (!(dt > 0)) dt = 1.f / 60;
    // Counted in double so the steps add up to `seconds` without drift.
    double remaining = seconds;
    while (remaining > 1e-7) {
        float step = static_cast<float>(std::min<double>(dt, remaining));
        Step(step);
        remaining -= step;
    }
}

void Reset() {
    detail::ResetScheduler();
    detail::ResetTweens();
    detail::FlushDestroyedNodes();
    Clock::Main().Reset();
}

}  // namespace eng::Frame
