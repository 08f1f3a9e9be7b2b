#pragma once
// The screenshot component of the running screen: after a frame is drawn the
// loop hands it the pixels, and a requested area is kept as PNG bytes.

#include <functional>
#include <optional>

#include "engine/base/CanvasFrame.h"
#include "engine/sdl/Capture.h"
#include "state/ScreenCapture.h"

class FrameCapture : public ScreenCapture {
public:
    // Reads a device rectangle of the frame just drawn (the backend's Capture).
    using Reader = std::function<std::optional<eng::sdl::Image>(const eng::Rect* deviceRect)>;
    explicit FrameCapture(Reader reader) : reader_(std::move(reader)) {}

    void CaptureNextFrame(const eng::Rect& layoutArea) override { pending_ = layoutArea; }
    std::vector<uint8_t> LastImage() const override { return last_; }

    // Called by the loop after each frame is drawn, before it is presented.
    void AfterDraw(const eng::CanvasFrame& frame);

private:
    Reader reader_;
    std::optional<eng::Rect> pending_;
    std::vector<uint8_t> last_;
};
