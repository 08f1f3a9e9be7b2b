#pragma once
// Pieces of a vertical gradient shape, for drawing only the part of a shape
// that shows. The software renderer's cost follows the rows and pixels of
// every shape it fills (a clip does not spare it the rows), so a layer that is
// mostly hidden under the next one is drawn as the band that peeks out.

#include "engine/base/Canvas.h"

namespace tileart {

// The colour at height y of a vertical gradient from `top` at whole.Top() to
// `bottom` at whole.y.
inline eng::Color GradientAt(eng::Rect whole, eng::Color top, eng::Color bottom, float y) {
    const float t = whole.h > 0 ? (whole.Top() - y) / whole.h : 0.f;
    return eng::Mix(top, bottom, t < 0 ? 0 : t > 1 ? 1 : t);
}

// The rows y0..y1 of the gradient over `whole`, as a shape of its own with the
// given corners (the rounded ends of `whole` when the band is an end).
inline void GradientBand(eng::Canvas& canvas, eng::Rect whole, eng::Color top, eng::Color bottom, float y0,
                         float y1, eng::Corners corners) {
    if (y1 <= y0) return;
    canvas.FillGradient({whole.x, y0, whole.w, y1 - y0}, GradientAt(whole, top, bottom, y1),
                        GradientAt(whole, top, bottom, y0), eng::GradientDir::Vertical, corners);
}

}  // namespace tileart
