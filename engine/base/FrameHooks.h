#pragma once
// The engine-internal steps that Frame::Step and Frame::Reset call in order.
// Not for game code.

namespace eng {
class Clock;
}

namespace eng::detail {

void StepScheduler(const Clock& clock);
void ResetScheduler();

void StepTweens(const Clock& clock);
void ResetTweens();

// Deletes the nodes destroyed during the Step.
void FlushDestroyedNodes();

}  // namespace eng::detail
