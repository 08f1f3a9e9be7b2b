#pragma once
// The screenshot component of the running screen: a requested area of the
// scene as the next frame shows it, kept as PNG bytes.
//
// With a `drawNow` hook the scene is drawn into the screen at the request and
// read back at once, so GetImg right after ShotScreen already has the image,
// whether the request came from a routine, a button or a key between frames
// (the loop draws the frame again before presenting). Without one the area is
// read after the next frame the loop draws (AfterDraw).

#include <functional>
#include <optional>

#include "engine/base/CanvasFrame.h"
#include "engine/sdl/Capture.h"
#include "state/ScreenCapture.h"

class FrameCapture : public ScreenCapture {
public:
    // Reads a device rectangle of the frame just drawn (the backend's Capture).
    using Reader = std::function<std::optional<eng::sdl::Image>(const eng::Rect* deviceRect)>;
    // Draws the whole scene into the screen now and gives the frame it used.
    using DrawNow = std::function<eng::CanvasFrame()>;
    explicit FrameCapture(Reader reader, DrawNow drawNow = {})
        : reader_(std::move(reader)), drawNow_(std::move(drawNow)) {}

    void CaptureNextFrame(const eng::Rect& layoutArea) override;
    std::vector<uint8_t> LastImage() const override { return last_; }

    // Called by the loop after each frame is drawn, before it is presented.
    void AfterDraw(const eng::CanvasFrame& frame);

private:
    void Read(const eng::Rect& area, const eng::CanvasFrame& frame);

    Reader reader_;
    DrawNow drawNow_;
    std::optional<eng::Rect> pending_;
    std::vector<uint8_t> last_;
};
