/*
 * Stores the drawn part of a recording buffer as a compact copy and composites it back onto a
 * device buffer. Capture clips the box, copies its rows and splits them into runs; Blit then walks
 * just those runs, relying on the pixels, the runs and the origin that Capture set together. The
 * key comparisons tell a caller whether a picture still fits where it is, or would fit after a
 * shift.
 */
#include "engine/base/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// Floats are compared exactly, so a NaN in any of them makes a key unequal even to itself.
bool LayerCache::Key::operator==(const Key& o) const {
    return device.a == o.device.a && device.b == o.device.b && device.c == o.device.c &&
           device.d == o.device.d && device.tx == o.device.tx && device.ty == o.device.ty &&
           alpha == o.alpha && deviceSize.x == o.deviceSize.x && deviceSize.y == o.deviceSize.y &&
           content == o.content;
}

// Translations may differ but must be finite, since no pixel shift can be derived from a NaN or an
// infinity.
bool LayerCache::Key::SameButPlace(const Key& o) const {
    return device.a == o.device.a && device.b == o.device.b && device.c == o.device.c &&
           device.d == o.device.d && std::isfinite(device.tx) && std::isfinite(device.ty) &&
           std::isfinite(o.device.tx) && std::isfinite(o.device.ty) && alpha == o.alpha &&
           deviceSize.x == o.deviceSize.x && deviceSize.y == o.deviceSize.y && content == o.content;
}

void LayerCache::Capture(const PixelBuffer& rec, PixelClip box) {
    // Judged before the clamping below, after which the box no longer shows that it reached
    // outside.
    cut = box.x0 < 0 || box.y0 < 0 || box.x1 > rec.width || box.y1 > rec.height;
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, rec.width), box.y1 = std::min(box.y1, rec.height);
    x0 = box.x0, y0 = box.y0;
    // A box wholly to the right of a 100 pixel wide buffer, say 120 to 130, clamps to x0 = 120 and
    // x1 = 100; max turns that into width 0, an empty picture.
    width = std::max(0, box.x1 - box.x0), height = std::max(0, box.y1 - box.y0);
    pixels.resize(static_cast<size_t>(width) * height);
    runs.clear();
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = rec.pixels + static_cast<size_t>(y0 + y) * rec.pitch + x0;
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        std::copy(from, from + width, row);
        int x = 0;
        while (x < width) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            // A run ends where opacity changes or a transparent pixel comes: alphas 0, 255, 255,
            // 128, 0 give an opaque run [1, 3) and a translucent run [3, 4).
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < width && row[end] >> 24 != 0 && (row[end] >> 24 == 255) == opaque) ++end;
            runs.push_back({y0 + y, x0 + x, x0 + end, opaque});
            x = end;
        }
    }
    valid = true;
    failed = false;
}

namespace {
// Premultiplied source-over, two channels per multiply as in the rasterizer.
inline uint32_t OverPremultiplied(uint32_t d, uint32_t s) {
    const uint32_t ia = 255u - (s >> 24);
    uint32_t rb = (d & 0x00FF00FF) * ia;
    uint32_t ag = ((d >> 8) & 0x00FF00FF) * ia;
    // Divides both channels by 255 with rounding: a channel of 200 with ia = 127 is 25400, and
    // (25400 + 128 + 99) >> 8 = 100.
    rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = ((ag + 0x00800080 + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    // Each channel of s is at most its alpha, so the sums cannot carry.
    return (rb | (ag << 8)) + s;
}
}  // namespace

void LayerCache::Blit(PixelBuffer& dst, PixelClip clip, int dx, int dy) const {
    if (!dst.pixels || !valid) return;
    clip.x0 = std::max({clip.x0, 0}), clip.y0 = std::max({clip.y0, 0});
    clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    // The shifted rows and columns are compared in 64 bits, so no offset wraps.
    for (const Run& r : runs) {
        const int64_t y = int64_t(r.y) + dy;
        if (y < clip.y0 || y >= clip.y1) continue;
        const int64_t x0 = std::max<int64_t>(int64_t(r.x0) + dx, clip.x0);
        const int64_t x1 = std::min<int64_t>(int64_t(r.x1) + dx, clip.x1);
        if (x0 >= x1) continue;
        // Undoes the shift and the picture's origin, as pixels starts at the box corner: with
        // this->x0 = 10, dx = 5 and a clipped start of 20, the source column is 5.
        const uint32_t* src =
            pixels.data() + static_cast<size_t>(r.y - y0) * width + static_cast<size_t>(x0 - dx - this->x0);
        uint32_t* out = dst.pixels + static_cast<size_t>(y) * dst.pitch;
        if (r.opaque) {
            std::memcpy(out + x0, src, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
        } else {
            for (int64_t x = x0; x < x1; ++x) out[x] = OverPremultiplied(out[x], src[x - x0]);
        }
    }
}

void LayerCache::Clear() {
    pixels = {};
    runs = {};
    // The keys keep their old values, which mean nothing once the flags are false; recordings goes
    // on counting.
    x0 = y0 = width = height = 0;
    valid = seenValid = failed = cut = false;
}

}  // namespace eng
