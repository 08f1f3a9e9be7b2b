/*
 * Paints registered pictures and rounded rectangles into a node's local box, leaving placement to
 * the canvas transform. Each ContentKey hashes the fields that its Draw reads besides size and
 * color, which the scene renderer hashes itself; a new field used in Draw belongs there as well.
 */
#include "engine/base/Sprite.h"

#include <algorithm>

#include "engine/base/LayerCache.h"
#include "engine/base/Sprites.h"

namespace eng {

Sprite::Sprite(std::string name, std::string path) : Graphic(std::move(name)), sprite(std::move(path)) {}

void Sprite::SetNativeSize() {
    if (const SpriteDef* d = Sprites::Find(sprite)) size = d->naturalSize;
}

void Sprite::Draw(Canvas& canvas) {
    if (sprite.empty() || color.a == 0) return;
    Rect box = LocalRect();
    if (preserveAspect) {
        if (const SpriteDef* d = Sprites::Find(sprite); d && d->naturalSize.x > 0 && d->naturalSize.y > 0) {
            // The smaller ratio fits both sides: a 100x100 picture in a 200x100 box gets k =
            // min(2, 1) = 1 and is centred at 100x100.
            float k = std::min(box.w / d->naturalSize.x, box.h / d->naturalSize.y);
            box = Rect::Centered(box.Center(), d->naturalSize * k);
        }
    }
    Sprites::Draw(sprite, canvas, box, color);
}

uint64_t Sprite::ContentKey() const {
    return MixKey(MixKey(0, sprite), static_cast<uint64_t>(preserveAspect));
}

namespace {
uint64_t MixColor(uint64_t h, Color c) {
    return MixKey(h, (uint64_t(c.r) << 24) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a);
}
}  // namespace

uint64_t RoundRect::ContentKey() const {
    uint64_t h = MixKey(MixKey(0, radius.topLeft), radius.topRight);
    h = MixKey(MixKey(h, radius.bottomRight), radius.bottomLeft);
    // Two flags share one value: gradient is bit 1 and direction bit 0, so a horizontal gradient
    // gives 3 and a vertical one 2.
    h = MixKey(h, (uint64_t(gradient) << 1) | uint64_t(direction == GradientDir::Horizontal));
    h = MixColor(MixColor(MixColor(h, gradientTo), outline), shadow);
    return MixKey(MixKey(MixKey(h, outlineWidth), shadowOffset.x), shadowOffset.y);
}

RoundRect::RoundRect(std::string name) : Graphic(std::move(name)) {}

void RoundRect::Draw(Canvas& canvas) {
    Rect r = LocalRect();
    if (shadow.a > 0) {
        // Two widening layers read as a soft shadow without a blur pass.
        Corners grow{radius.topLeft + 4, radius.topRight + 4, radius.bottomRight + 4, radius.bottomLeft + 4};
        Rect s = r;
        s.x += shadowOffset.x, s.y += shadowOffset.y;
        // Under an opaque shape a shadow cast straight down shows only below
        // its lower corners: blend just that band.
        bool opaque = !gradient ? color.a == 255 : color.a == 255 && gradientTo.a == 255;
        bool band = opaque && shadowOffset.x == 0 && shadowOffset.y < 0;
        if (band) {
            float corner = std::max(radius.bottomLeft, radius.bottomRight);
            // The 4 and 8 make room for the wider layer. With radius 20 and offset -8 the band is
            // 36 high, from 12 below the shape's bottom edge to 24 above it, just past where the
            // corners end.
            canvas.PushClip({s.x - 4, s.y - 4, s.w + 8, corner - shadowOffset.y + 8});
        }
        // Inset(-4) grows the box by 4 on each side, matching the radii in grow, so both layers'
        // corners stay concentric.
        canvas.FillRoundedRect(s.Inset(-4), grow, Fade(shadow, 0.45f));
        canvas.FillRoundedRect(s, radius, shadow);
        if (band) canvas.PopClip();
    }
    if (gradient)
        canvas.FillGradient(r, color, gradientTo, direction, radius);
    else
        canvas.FillRoundedRect(r, radius, color);
    // Stroked last so that the fill does not cover it.
    if (outline.a > 0 && outlineWidth > 0) canvas.StrokeRoundedRect(r, radius, outlineWidth, outline);
}

}  // namespace eng
