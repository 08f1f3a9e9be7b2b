/*
 * Draws round icons by fitting a square frame into the given box, painting a shadowed gradient
 * disc there and letting a glyph callback draw over it.
 */
#include "ui/IconKit.h"

#include <algorithm>

#include "engine/base/Sprites.h"

namespace IconKit {

using eng::Canvas;
using eng::Color;
using eng::Corners;
using eng::Rect;

Frame FrameOf(Rect box) {
    // The shorter side decides: a 200 by 120 box gives r = 60, with the frame centred along the
    // longer side.
    return {box.Center(), std::min(box.w, box.h) / 2};
}

void RoundFace(Canvas& c, Rect box, Theme::Gradient face, Color tint) {
    const Frame f = FrameOf(box);
    const float d = 2 * f.r * 0.94f;
    const Rect disc = Rect::Centered(f.c, {d, d});
    Rect drop = disc;
    drop.y -= f.r * 0.07f;
    c.FillRoundedRect(drop, Corners::All(d / 2), eng::Tinted(Theme::shadow, tint));
    c.FillGradient(disc, eng::Tinted(face.top, tint), eng::Tinted(face.bottom, tint),
                   eng::GradientDir::Vertical, Corners::All(d / 2));
    c.StrokeCircle(f.c, d / 2 - 1.5f, 3, eng::Tinted(eng::Rgb(0xFFFFFF, 160), tint));
}

void RegisterIcon(std::string path, Theme::Gradient face, std::function<void(Canvas&, Frame, Color)> glyph) {
    // The drawer keeps its own copy of the gradient and owns the glyph, so whatever the glyph
    // captures by reference must outlive the registration.
    eng::Sprites::Register(std::move(path),
                           {[face, glyph = std::move(glyph)](Canvas& c, Rect box, Color tint) {
                                RoundFace(c, box, face, tint);
                                glyph(c, FrameOf(box), tint);
                            },
                            {Theme::iconDiameter, Theme::iconDiameter}});
}

}  // namespace IconKit
