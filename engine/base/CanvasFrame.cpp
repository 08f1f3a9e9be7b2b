#include "engine/base/CanvasFrame.h"

#include <algorithm>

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

}  // namespace eng
