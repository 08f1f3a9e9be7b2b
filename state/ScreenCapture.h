#pragma once
// The screenshot component of the main camera: the backend copies an area of
// the next frame it renders and keeps the image as PNG bytes. The engine
// backends implement it; the application root only asks.

#include <cstdint>
#include <vector>

#include "engine/base/Canvas.h"

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Copies `layoutArea` (layout units, clamped to the canvas) of the next rendered frame.
    virtual void CaptureNextFrame(const eng::Rect& layoutArea) = 0;
    // The PNG bytes of the last capture; empty when none was made yet.
    virtual std::vector<uint8_t> LastImage() const = 0;
};
