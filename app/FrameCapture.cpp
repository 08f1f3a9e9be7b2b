/*
 * Turns a requested layout rectangle into PNG bytes. With a draw hook the scene is drawn and read
 * at once; without one the request waits in pending_ for AfterDraw, and a newer request replaces
 * it. Either way Read clips and encodes, and its early returns leave the former image in last_.
 */
#include "app/FrameCapture.h"

#include <algorithm>

#include "engine/base/Log.h"

void FrameCapture::CaptureNextFrame(const eng::Rect& layoutArea) {
    if (drawNow_)
        Read(layoutArea, drawNow_());
    else
        pending_ = layoutArea;
}

void FrameCapture::AfterDraw(const eng::CanvasFrame& frame) {
    if (!pending_) return;
    const eng::Rect area = *pending_;
    pending_.reset();
    Read(area, frame);
}

void FrameCapture::Read(
    const eng::Rect& area,
    const eng::CanvasFrame& frame) {  // Layout rects are given by their bottom-left corner, y up; device
                                      // rects by the top-left, y down.
    const eng::Vec2 topLeft = frame.LayoutToDevice().Apply({area.x, area.y + area.h});
    eng::Rect device{topLeft.x, topLeft.y, area.w * frame.scale, area.h * frame.scale};
    const eng::Rect canvas = frame.CanvasDeviceRect();
    // Clipping to the canvas: device x from -10 to 90 on a canvas starting at 0 becomes x 0, width
    // 90.
    const float x0 = std::max(device.x, canvas.x), y0 = std::max(device.y, canvas.y);
    const float x1 = std::min(device.x + device.w, canvas.x + canvas.w);
    const float y1 = std::min(device.y + device.h, canvas.y + canvas.h);
    if (x1 <= x0 || y1 <= y0) {
        eng::LogWarning("screenshot: the area lies outside the canvas; nothing captured");
        return;
    }
    device = {x0, y0, x1 - x0, y1 - y0};
    auto image = reader_(&device);
    if (!image) return;  // logged by the reader
    last_ = eng::sdl::EncodePng(*image);
}
