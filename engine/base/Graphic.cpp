/*
 * Converts between a graphic's local box and world units for bounds and hit tests, and detaches a
 * dying graphic from pointer routing.
 */
#include "engine/base/Graphic.h"

#include <algorithm>

namespace eng {

Graphic::Graphic(std::string name) : Node(std::move(name)) {}

Graphic::~Graphic() {
    detail::ForgetGraphic(this);
}

Rect Graphic::WorldRect() const {
    Vec3 a = TransformPoint({-size.x / 2, -size.y / 2, 0}), b = TransformPoint({size.x / 2, size.y / 2, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Graphic::ContainsWorld(Vec2 world) const {
    Vec3 s = worldScale();
    // A zero scale cannot be inverted, so a collapsed graphic is not hit.
    if (s.x == 0 || s.y == 0) return false;
    Vec3 local = InverseTransformPoint({world.x, world.y, 0});
    return HitLocal(local.xy());
}

}  // namespace eng
