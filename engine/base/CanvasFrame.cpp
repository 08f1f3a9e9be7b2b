/*
 * Fits the layout canvas into a device, keeps one process-wide current frame, and picks a desktop
 * window size of the same shape.
 */
#include "engine/base/CanvasFrame.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
CanvasFrame& MainFrame() {
    static CanvasFrame frame;
    return frame;
}
}  // namespace

CanvasFrame CanvasFrame::Fit(Vec2 d) {
    CanvasFrame f;
    f.device = {std::max(d.x, 1.f), std::max(d.y, 1.f)};
    // The smaller ratio keeps the whole canvas visible: a 1080 x 1280 device gives min(1.5, 1) =
    // 1, leaving 180 pixels at each side.
    f.scale = std::min(f.device.x / kCanvasWidth, f.device.y / kCanvasHeight);
    f.origin = f.device / 2;
    return f;
}

const CanvasFrame& CanvasFrame::Main() {
    return MainFrame();
}
void CanvasFrame::SetMain(const CanvasFrame& frame) {
    MainFrame() = frame;
}

Vec2 PortraitWindowSize(Vec2 usable) {
    constexpr float kTitleBar = 40, kEdge = 16;  // points the window manager adds around it
    constexpr Vec2 kDefault{450, 800}, kSmallest{270, 480};
    if (!(usable.x > 0) || !(usable.y > 0)) return kDefault;
    float h = std::floor(usable.y - kTitleBar - kEdge);
    float w = std::floor(h * kCanvasWidth / kCanvasHeight);
    // Height leads; only when its width does not fit is the size rebuilt from the width.
    if (w > usable.x - kEdge) {
        w = std::floor(usable.x - kEdge);
        h = std::floor(w * kCanvasHeight / kCanvasWidth);
    }
    if (w < kSmallest.x || h < kSmallest.y) return kSmallest;
    return {w, h};
}

}  // namespace eng
