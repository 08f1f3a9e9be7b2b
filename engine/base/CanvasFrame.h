#pragma once
// The canvas frame: the 720 x 1280 layout canvas (origin at its centre, y up)
// fitted into a device of any size, keeping the aspect and letterboxing the
// rest. Conversions between layout units, device pixels (origin top-left, y
// down, what a backend draws in) and screen pixels (origin bottom-left, y up,
// what touch handlers receive).

#include "engine/base/Affine2.h"
#include "engine/base/Canvas.h"
#include "engine/base/Math.h"

namespace eng {

inline constexpr float kCanvasWidth = 720.f;
inline constexpr float kCanvasHeight = 1280.f;

// The window for a screen whose usable area (decorations of the desktop left
// out) is `usable` points: the largest canvas shape (9:16) that fits with
// room for a title bar, in whole points. An unknown area (zero) gives the
// 450 x 800 of a small laptop; it never goes below 270 x 480.
Vec2 PortraitWindowSize(Vec2 usable);

struct CanvasFrame {
    Vec2 device{kCanvasWidth, kCanvasHeight};          // drawable size in pixels
    float scale = 1;                                   // device pixels per layout unit
    Vec2 origin{kCanvasWidth / 2, kCanvasHeight / 2};  // device pixel of layout (0, 0)

    // The largest centred fit of the canvas into a device of this size; a
    // zero or negative size (a minimised window) gives a 1x1 device.
    static CanvasFrame Fit(Vec2 devicePixels);

    Affine2 LayoutToDevice() const { return {scale, 0, 0, -scale, origin.x, origin.y}; }
    Vec2 DeviceToLayout(Vec2 d) const { return {(d.x - origin.x) / scale, (origin.y - d.y) / scale}; }
    Vec2 ScreenToLayout(Vec2 s) const { return DeviceToLayout({s.x, device.y - s.y}); }
    Vec2 LayoutToScreen(Vec2 l) const {
        return {origin.x + l.x * scale, device.y - (origin.y - l.y * scale)};
    }
    // The canvas area in device pixels (left, top, width, height).
    Rect CanvasDeviceRect() const {
        return {origin.x - kCanvasWidth / 2 * scale, origin.y - kCanvasHeight / 2 * scale,
                kCanvasWidth * scale, kCanvasHeight * scale};
    }

    // The frame of the running window, for code that converts screen
    // positions (cameras, touch handlers). The backend sets it every frame.
    static const CanvasFrame& Main();
    static void SetMain(const CanvasFrame& frame);
};

}  // namespace eng
