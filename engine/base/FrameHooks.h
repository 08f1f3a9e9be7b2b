#pragma once
// The engine-internal steps that Frame::Step and Frame::Reset call in order.
// Not for game code.

namespace eng {
class Clock;
class Node;
}

namespace eng::detail {

void StepScheduler(const Clock& clock);
void ResetScheduler();

void StepTweens(const Clock& clock);
void ResetTweens();

// Kills the tweens that move `node`, their completions not called: the node is
// going away or leaving play. Nodes reach tweens only through here, so that
// Node need not know Tween.
void KillTweensOf(Node& node);

// Deletes the nodes destroyed during the Step.
void FlushDestroyedNodes();

}  // namespace eng::detail
