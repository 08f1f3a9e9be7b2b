/*
 * Draws the play screen's icons from lines, circles and polygons. Register() hands IconKit a name,
 * a face and a drawing function for each icon; the function later receives a canvas, a glyph frame
 * and a tint. Shapes are given in fractions of the frame's half-size, so a glyph scales with its
 * button. Later shapes cover earlier ones, which makes the drawing order part of the picture.
 */
#include "ui/GameSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/base/Sprites.h"
#include "ui/IconKit.h"
#include "ui/Theme.h"

namespace GameSprites {
namespace {

using eng::Canvas;
using eng::Color;
using eng::Corners;
using eng::Rect;
using eng::Rgb;
using eng::Tinted;
using eng::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// A glyph frame: centre c, half-size r.
using IconKit::Frame;

// An arc from angle `from` to `to` (radians) with an arrow head at `to`.
void ArrowArc(Canvas& c, Frame f, float radius, float from, float to, Color col) {
    // 18 steps give 19 points. The undo arc spans 1.3 pi, or 234 degrees, so each straight piece
    // turns 13 degrees.
    std::vector<Vec2> pts;
    const int steps = 18;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * i / steps;
        pts.push_back(f.P(radius * std::cos(a), radius * std::sin(a)));
    }
    c.Polyline(pts, f.r * 0.13f, col);
    const Vec2 tip = pts.back();
    const float dir = to > from ? 1.f : -1.f;  // the way the arc runs at its end
    // The tangent at the end of the arc: the derivative of (cos, sin) is (-sin, cos), reversed
    // when the angle runs downwards.
    const Vec2 along{-std::sin(to) * dir, std::cos(to) * dir};
    const Vec2 out{std::cos(to), std::sin(to)};
    const float s = f.r * 0.22f;
    // The head's point lies s beyond the end of the arc; its two base corners lie 0.9 s to either
    // side across the line.
    std::array<Vec2, 3> head{Vec2{tip.x + along.x * s, tip.y + along.y * s},
                             Vec2{tip.x + out.x * s * 0.9f, tip.y + out.y * s * 0.9f},
                             Vec2{tip.x - out.x * s * 0.9f, tip.y - out.y * s * 0.9f}};
    c.FillPolygon(head, col);
}

void Phone(Canvas& c, Frame f, Color col, Color screen) {
    const Rect body = Rect::Centered(f.c, {f.r * 0.5f, f.r * 0.86f});
    c.FillRoundedRect(body, Corners::All(f.r * 0.1f), col);
    c.FillRoundedRect(Rect::Centered(f.c, {f.r * 0.36f, f.r * 0.6f}), Corners::All(f.r * 0.04f), screen);
}

}  // namespace

void Register() {
    const Color glyph = Theme::iconGlyph;
    // `glyph` is captured by value because the drawing function can run after Register() has
    // returned. Each colour passes through Tinted(), so a tint reaches the whole glyph.
    IconKit::RegisterIcon(vibrateOn, Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        const Color col = Tinted(glyph, t);
        Phone(c, f, col, Tinted(Rgb(0xF1F2FB), t));
        // Shake marks on both sides.
        for (float side : {-1.f, 1.f}) {
            c.Line(f.P(side * 0.42f, 0.22f), f.P(side * 0.42f, -0.22f), f.r * 0.08f, col);
            c.Line(f.P(side * 0.58f, 0.12f), f.P(side * 0.58f, -0.12f), f.r * 0.08f, col);
        }
    });
    IconKit::RegisterIcon(vibrateOff, Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        Phone(c, f, Tinted(Theme::iconOff, t), Tinted(Rgb(0xF1F2FB), t));
        // The wide white stroke goes first and leaves a rim around the red one, which keeps the
        // slash apart from the grey phone.
        c.Line(f.P(-0.5f, 0.5f), f.P(0.5f, -0.5f), f.r * 0.16f, Tinted(Rgb(0xFFFFFF), t));
        c.Line(f.P(-0.5f, 0.5f), f.P(0.5f, -0.5f), f.r * 0.09f, Tinted(Rgb(0xF0524A), t));
    });
    IconKit::RegisterIcon(hint, Theme::dailyFace, [](Canvas& c, Frame f, Color t) {
        const Color white = Tinted(Rgb(0xFFFFFF), t);
        c.FillCircle(f.P(0, 0.12f), f.r * 0.32f, white);
        c.FillRoundedRect(Rect::Centered(f.P(0, -0.26f), {f.r * 0.3f, f.r * 0.2f}), Corners::All(f.r * 0.04f),
                          white);
        c.FillRoundedRect(Rect::Centered(f.P(0, -0.42f), {f.r * 0.22f, f.r * 0.1f}),
                          Corners::All(f.r * 0.04f), white);
        // The two filament strokes meet at (0, -0.06) and must follow the white bulb, which would
        // cover them.
        c.Line(f.P(-0.08f, 0.1f), f.P(0, -0.06f), f.r * 0.06f, Tinted(Rgb(0xFFAE2B), t));
        c.Line(f.P(0.08f, 0.1f), f.P(0, -0.06f), f.r * 0.06f, Tinted(Rgb(0xFFAE2B), t));
    });
    IconKit::RegisterIcon(undo, Theme::primaryFace, [](Canvas& c, Frame f, Color t) {
        // From the right, over the top, ending pointing down-left.
        ArrowArc(c, f, 0.34f, -0.25f * kPi, 1.05f * kPi, Tinted(Rgb(0xFFFFFF), t));
    });
    IconKit::RegisterIcon(restart, Theme::escapeFace, [](Canvas& c, Frame f, Color t) {
        // The arc turns 1.7 pi, or 306 degrees, and leaves a gap of 54 degrees in which the arrow
        // head can be seen.
        ArrowArc(c, f, 0.34f, 0.75f * kPi, 2.45f * kPi, Tinted(Rgb(0xFFFFFF), t));
    });
    IconKit::RegisterIcon(giveUp, Theme::dangerFace, [](Canvas& c, Frame f, Color t) {
        const Color white = Tinted(Rgb(0xFFFFFF), t);
        c.Line(f.P(-0.3f, -0.46f), f.P(-0.3f, 0.44f), f.r * 0.09f, white);
        // The cloth's left edge at x -0.26 lies within the pole's stroke, so no gap shows between
        // them.
        std::array<Vec2, 4> flag{f.P(-0.26f, 0.42f), f.P(0.4f, 0.3f), f.P(0.36f, -0.02f), f.P(-0.26f, 0.06f)};
        c.FillPolygon(flag, white);
    });
}

}  // namespace GameSprites
