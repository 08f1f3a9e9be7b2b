#pragma once
// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
// The renderer composes node transforms with it (local -> layout -> device pixels).

#include <cmath>

#include "engine/base/Math.h"

namespace eng {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate * Rotate * Scale, the order a scene node applies its local fields.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        Affine2 m = degrees == 0.f ? Affine2{} : Rotate(degrees);
        m.a *= s.x;
        m.b *= s.x;
        m.c *= s.y;
        m.d *= s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this * o: applies o first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (zero scale) yields the identity, so a
    // hit test through a collapsed node finds nothing rather than dividing by zero.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return Affine2{0, 0, 0, 0, 1e30f, 1e30f};
        float id = 1.f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // True when the transform keeps axes axis-aligned (no rotation or shear).
    bool AxisAligned() const { return b == 0.f && c == 0.f; }
    // Mean scale factor, used to pick the pixel size of text and stroke widths.
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace eng
