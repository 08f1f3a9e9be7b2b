#pragma once
// eng::Sprite: a node showing a registered picture (Sprites.h) in its box,
// tinted by `color`; and eng::RoundRect, a plain filled shape for panels,
// bars and backgrounds.

#include <string>

#include "engine/base/Graphic.h"

namespace eng {

class Sprite : public Graphic {
public:
    explicit Sprite(std::string name = {}, std::string sprite = {});

    std::string sprite;  // resource path, e.g. "Sprites/icon/soundOn"; "" draws nothing
    // Keep the picture's natural aspect inside the box (letterboxed in it).
    bool preserveAspect = false;

    void SetSprite(std::string path) { sprite = std::move(path); }
    // Sizes the box to the picture's natural size (no-op for an unknown path).
    void SetNativeSize();
    void Draw(Canvas& canvas) override;
    uint64_t ContentKey() const override;
};

class RoundRect : public Graphic {
public:
    explicit RoundRect(std::string name = {});

    Corners radius;
    bool gradient = false;
    Color gradientTo = Color::White();  // bottom (or right) colour when gradient is set; `color` is the top
    GradientDir direction = GradientDir::Vertical;
    Color outline = Color::Clear();
    float outlineWidth = 0;
    // A soft drop shadow below the shape; transparent draws none.
    Color shadow = Color::Clear();
    Vec2 shadowOffset{0, -8};

    void Draw(Canvas& canvas) override;
    uint64_t ContentKey() const override;
};

}  // namespace eng
