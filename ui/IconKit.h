#pragma once
// The round icon buttons' pictures: a soft gradient disc with a glyph drawn on
// it in a unit frame. The menu, in-game and selection art share it.

#include <functional>
#include <string>

#include "engine/base/Canvas.h"
#include "ui/Theme.h"

namespace IconKit {

// A glyph drawn in a unit frame: centre c, half-size r (points are c + r * p).
struct Frame {
    eng::Vec2 c;
    float r;
    eng::Vec2 P(float x, float y) const { return {c.x + r * x, c.y + r * y}; }
};

// The largest centred square frame of a box.
Frame FrameOf(eng::Rect box);

// The soft disc behind every round icon.
void RoundFace(eng::Canvas& c, eng::Rect box, Theme::Gradient face, eng::Color tint);

// Registers `path` as a round icon of the kit's diameter: the disc, then the glyph.
void RegisterIcon(std::string path, Theme::Gradient face,
                  std::function<void(eng::Canvas&, Frame, eng::Color)> glyph);

}  // namespace IconKit
