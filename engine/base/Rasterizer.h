#pragma once
// A small CPU rasterizer for the canvas's triangles: per-vertex colours,
// interpolated linearly, blended source-over onto 32-bit ARGB pixels.
//
// Software targets draw through it instead of SDL's generic triangle code,
// which is an order of magnitude slower. Edges follow a top-left fill rule
// on 1/256-pixel fixed-point vertices, so triangles sharing an edge (the
// inside of a shape and its feathered rim) cover each pixel exactly once and
// translucent shapes show no seams. A span whose colour does not change
// along the row (flat fills, vertical gradients) is filled without
// per-pixel interpolation.

#include <cstdint>
#include <span>

#include "engine/base/Canvas.h"
#include "engine/base/PixelBuffer.h"

namespace eng {

// Draws the indexed triangles (device pixel coordinates, pixel centres at .5).
void RasterTriangles(PixelBuffer& dst, PixelClip clip, std::span<const Vertex> vertices,
                     std::span<const int> indices);

// Fills a convex polygon (either winding) row by row: one span per row, which
// is much cheaper than its triangles for tall shapes. The colour is the plane
// through three well-spread vertices, exact for flat fills and linear
// gradients. Edges are antialiased by the pixel area they cover (estimated
// per row from where each edge enters and leaves the row), so no feather
// triangles are needed.
void RasterConvex(PixelBuffer& dst, PixelClip clip, std::span<const Vec2> polygon,
                  std::span<const Color> colors);

// Fills the pixels whose centres lie in the rectangle.
void RasterRect(PixelBuffer& dst, PixelClip clip, float x, float y, float w, float h, Color c);

// Blends colour c through a coverage mask (one byte per pixel, 0..255, rows
// `stride` bytes apart) whose top-left pixel lands on (x, y): rendered text.
void RasterMask(PixelBuffer& dst, PixelClip clip, int x, int y, const uint8_t* coverage, int w, int h,
                int stride, Color c);

// Source-over of a non-premultiplied colour onto one ARGB pixel.
uint32_t BlendOver(uint32_t dst, Color src);

}  // namespace eng
