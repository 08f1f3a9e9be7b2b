#pragma once
// A block of device pixels and a rectangle of it: what the rasterizer draws
// into and what a layer picture is recorded from and shown onto.

#include <cstdint>

namespace eng {

// 0xAARRGGBB pixels; pitch counts pixels per row.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Pixel rectangle [x0, x1) x [y0, y1).
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

}  // namespace eng
