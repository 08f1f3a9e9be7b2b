#pragma once
// eng::LayerCache: an offscreen picture of something that rarely changes (the
// sky behind a panel, the frame and well of a board), kept in device pixels so
// a frame can copy it onto the screen instead of drawing its shapes again.
//
// The pixels are premultiplied ARGB: drawing source-over into a transparent
// buffer leaves exactly what source-over onto the screen needs, so showing the
// picture matches drawing its shapes directly up to rounding. Each row is cut
// into runs of opaque and translucent pixels (transparent ones are skipped),
// so an opaque picture is shown by plain row copies.
//
// Canvas::DrawCached owns the policy (when to record, when to show); this
// struct only holds the picture and what it was recorded for.

#include <cstdint>
#include <vector>

#include "engine/base/Affine2.h"
#include "engine/base/ContentKey.h"
#include "engine/base/Math.h"
#include "engine/base/PixelBuffer.h"

namespace eng {

struct LayerCache {
    struct Run {
        int y, x0, x1;  // pixels [x0, x1) of row y
        bool opaque;
    };
    // What a picture depends on: where it lands on the device, the alpha it
    // was drawn at, the device size and the caller's content key.
    struct Key {
        Affine2 device;
        float alpha = 1;
        Vec2 deviceSize;
        uint64_t content = 0;
        bool operator==(const Key& o) const;
        // The same but for where it lands: the subject moved as a whole.
        bool SameButPlace(const Key& o) const;
    };

    // The picture covers device pixels [x0, x0 + width) x [y0, y0 + height):
    // the box of what was drawn, so a small picture costs little memory.
    std::vector<uint32_t> pixels;
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<Run> runs;  // in device pixels
    Key key;                // what the pixels show, when valid
    bool valid = false;
    bool failed = false;  // recording at `key` could not capture everything (turned text)
    bool cut = false;     // part of the subject lay off the device when it was recorded
    Key seen;             // the key of the last frame that asked for this picture
    bool seenValid = false;
    int recordings = 0;  // how often the picture was (re)drawn offscreen

    // Takes the box `box` of a recording buffer (premultiplied, transparent
    // outside what was drawn) as the picture, and cuts its rows into runs;
    // a box reaching past the buffer marks the picture `cut`.
    void Capture(const PixelBuffer& recording, PixelClip box);
    // Composites the picture over dst inside clip, shifted by (dx, dy) pixels.
    void Blit(PixelBuffer& dst, PixelClip clip, int dx = 0, int dy = 0) const;
    // Forgets the picture (and frees its memory).
    void Clear();
};

}  // namespace eng
