#pragma once
// Easing curves: progress t in [0, 1] (clamped) to eased progress, with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every curve.

namespace eng {

enum class Ease { Linear, InSine, OutSine, InOutSine, OutBounce };

float Evaluate(Ease ease, float t);

}  // namespace eng
