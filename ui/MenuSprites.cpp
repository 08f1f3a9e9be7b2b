/*
 * Draws the menu's icons, gift boxes, caption tiles and wordmarks from shapes and text instead of
 * image files. Register hands the sprite registry a path and a draw callback per picture; nothing
 * is painted until a callback is run with a canvas, a place and a tint. The callbacks outlive
 * Register, so they hold their colours and captions by value. The helpers above it paint single
 * motifs back to front, later shapes covering earlier ones, with y growing upwards. Colours go
 * through Tinted, either in the helper or before they are passed in.
 */
#include "ui/MenuSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Sprites.h"
#include "ui/IconKit.h"
#include "ui/Theme.h"

namespace MenuSprites {
namespace {

using eng::Canvas;
using eng::Color;
using eng::Corners;
using eng::Rect;
using eng::Rgb;
using eng::Tinted;
using eng::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

using IconKit::Frame;
using IconKit::FrameOf;
using IconKit::RegisterIcon;
using IconKit::RoundFace;

// Approximates the arc by 14 straight pieces through 15 points, both ends included. Angles are in
// radians, 0 pointing right and growing anticlockwise: from -0.8 to 0.8 the middle point (i = 7)
// lies straight to the right.
void Arc(Canvas& c, Vec2 centre, float radius, float from, float to, float width, Color col) {
    std::vector<Vec2> pts;
    const int steps = 14;
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * i / steps;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    c.Polyline(pts, width, col);
}

void Slash(Canvas& c, Frame f, Color tint) {
    c.Line(f.P(-0.5f, 0.5f), f.P(0.5f, -0.5f), f.r * 0.16f, Tinted(Rgb(0xFFFFFF), tint));
    c.Line(f.P(-0.5f, 0.5f), f.P(0.5f, -0.5f), f.r * 0.09f, Tinted(Rgb(0xF0524A), tint));
}

void MusicNote(Canvas& c, Rect box, Color col) {
    Frame f = FrameOf(box);
    float head = f.r * 0.15f, stem = f.r * 0.08f;
    Vec2 h1 = f.P(-0.24f, -0.26f), h2 = f.P(0.24f, -0.16f);
    c.FillCircle(h1, head, col);
    c.FillCircle(h2, head, col);
    // Puts the stem's right edge flush with the right edge of its head: the centre moves out by
    // the head's radius and back by half the stem's width.
    Vec2 s1 = {h1.x + head - stem / 2, h1.y}, s2 = {h2.x + head - stem / 2, h2.y};
    c.FillRect({s1.x - stem / 2, s1.y, stem, f.r * 0.62f}, col);
    c.FillRect({s2.x - stem / 2, s2.y, stem, f.r * 0.52f}, col);
    // The beam takes its corners from the stems, so it follows them if they move. At both ends it
    // is 0.18 f.r thick (0.62 to 0.44 and 0.52 to 0.34) and spans the outer stem edges.
    std::array<Vec2, 4> beam{
        Vec2{s1.x - stem / 2, s1.y + f.r * 0.62f}, Vec2{s2.x + stem / 2, s2.y + f.r * 0.52f},
        Vec2{s2.x + stem / 2, s2.y + f.r * 0.34f}, Vec2{s1.x - stem / 2, s1.y + f.r * 0.44f}};
    c.FillPolygon(beam, col);
}

// col comes in already tinted, while the red of the cross is mixed here; that is why the plain
// tint is passed as well.
void Speaker(Canvas& c, Rect box, Color col, bool on, Color tint) {
    Frame f = FrameOf(box);
    // The corners run round the outline in order: the small box, then the cone opening to the
    // right. The shape is concave where the two meet.
    std::array<Vec2, 6> body{f.P(-0.46f, -0.16f), f.P(-0.22f, -0.16f), f.P(0.04f, -0.4f),
                             f.P(0.04f, 0.4f),    f.P(-0.22f, 0.16f),  f.P(-0.46f, 0.16f)};
    c.FillPolygon(body, col);
    if (on) {
        // Both waves share a centre on the cone's mouth and open about 46 degrees up and down from
        // it.
        Arc(c, f.P(0.04f, 0), f.r * 0.22f, -0.8f, 0.8f, f.r * 0.08f, col);
        Arc(c, f.P(0.04f, 0), f.r * 0.4f, -0.8f, 0.8f, f.r * 0.08f, col);
    } else {
        Color red = Tinted(Rgb(0xF0524A), tint);
        c.Line(f.P(0.16f, 0.16f), f.P(0.46f, -0.16f), f.r * 0.09f, red);
        c.Line(f.P(0.16f, -0.16f), f.P(0.46f, 0.16f), f.r * 0.09f, red);
    }
}

void Gift(Canvas& c, Rect box, Color tint, Color boxTop, Color boxBottom, Color ribbon) {
    Frame f = FrameOf(box);
    Color rb = Tinted(ribbon, tint);
    // Bow: two loops and a knot above the lid.
    c.FillCircle(f.P(-0.2f, 0.5f), f.r * 0.2f, rb);
    c.FillCircle(f.P(0.2f, 0.5f), f.r * 0.2f, rb);
    // The holes of the loops are not cut out but painted over in the box's top colour.
    c.FillCircle(f.P(-0.2f, 0.5f), f.r * 0.09f, Tinted(boxTop, tint));
    c.FillCircle(f.P(0.2f, 0.5f), f.r * 0.09f, Tinted(boxTop, tint));
    // The body reaches from 0.82 f.r below the centre to 0.18 above it. The lid starts at 0.12, so
    // they overlap by 0.06 and no gap shows between them.
    Rect body{f.c.x - f.r * 0.72f, f.c.y - f.r * 0.82f, f.r * 1.44f, f.r * 1.0f};
    // Same size as the body but 0.06 f.r lower; the body then covers all but a thin strip at the
    // bottom.
    c.FillRoundedRect({body.x, body.y - f.r * 0.06f, body.w, body.h}, Corners::All(f.r * 0.12f),
                      Tinted(Theme::shadow, tint));
    c.FillGradient(body, Tinted(boxTop, tint), Tinted(boxBottom, tint), eng::GradientDir::Vertical,
                   Corners::All(f.r * 0.12f));
    Rect lid{f.c.x - f.r * 0.84f, f.c.y + f.r * 0.12f, f.r * 1.68f, f.r * 0.3f};
    c.FillGradient(lid, Tinted(eng::Mix(boxTop, Rgb(0xFFFFFF), 0.25f), tint), Tinted(boxTop, tint),
                   eng::GradientDir::Vertical, Corners::All(f.r * 0.1f));
    // Drawn after the lid so that it crosses it: from the body's bottom to the lid's top, 1.24 f.r
    // in all. The knot follows and covers the place where it meets the bow.
    c.FillRect({f.c.x - f.r * 0.11f, body.y, f.r * 0.22f, lid.Top() - body.y}, rb);
    c.FillCircle(f.P(0, 0.44f), f.r * 0.1f, rb);
}

// The teeth go first, so that the disc covers their inner ends. The hole is a painted circle, so
// the caller has to pass a colour that looks like the background.
void Gear(Canvas& c, Frame f, Color col, Color hole) {
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        float ca = std::cos(a), sa = std::sin(a);
        // Turns a corner of the one tooth shape by the angle a; i = 2 gives 90 degrees, which
        // takes (0.52, 0.08) to (-0.08, 0.52).
        auto rot = [&](float x, float y) { return f.P(x * ca - y * sa, x * sa + y * ca); };
        std::array<Vec2, 4> tooth{rot(0.3f, -0.1f), rot(0.52f, -0.08f), rot(0.52f, 0.08f), rot(0.3f, 0.1f)};
        c.FillPolygon(tooth, col);
    }
    c.FillCircle(f.c, f.r * 0.38f, col);
    c.FillCircle(f.c, f.r * 0.15f, hole);
}

void Star(Canvas& c, Vec2 centre, float outer, Color col) {
    std::array<Vec2, 10> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees, even points at the full radius
        // and odd ones at 0.45 of it: an outer radius of 10 gives 10, 4.5, 10 and so on.
        float a = kPi / 2 + i * kPi / 5;
        float rr = i % 2 == 0 ? outer : outer * 0.45f;
        pts[i] = {centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)};
    }
    c.FillPolygon(pts, col);
}

// The letter tiles of the wordmarks: one coloured block per character.
void LetterTiles(Canvas& c, std::string_view text, Rect row, float tile, Color tint, int colourOffset) {
    // Tiles take these in turn and start over after five. colourOffset shifts the start, so that
    // two rows need not begin with the same colour.
    static constexpr std::array<Theme::Gradient, 5> faces{
        Theme::unblockFace, Theme::escapeFace, Theme::primaryFace, Theme::nPuzzleFace, Theme::dailyFace};
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character tells its length: "B" (0x42) is 1 byte, "中" (0xE4
        // first) is 3. The text must be valid UTF-8 and start on a character, or the tiles get
        // broken pieces. A character cut off at the end is simply taken short.
        size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        glyphs.emplace_back(text.substr(i, n));
        i += n;
    }
    float gap = tile * 0.08f;
    // Gaps lie only between tiles: five tiles of 100 take 5 * 100 + 4 * 8 = 532. The row's rect
    // gives only the centre; a tile that is too large runs over its edges.
    float total = glyphs.size() * tile + (glyphs.size() - 1) * gap;
    float x = row.Center().x - total / 2;
    float y = row.Center().y - tile / 2;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& face = faces[(i + colourOffset) % faces.size()];
        // Even tiles sit 0.04 tiles low and odd ones as much high, for a slightly uneven row. The
        // app icon's placing counts on this offset for its single tile.
        Rect t{x + i * (tile + gap), y + ((i % 2) ? tile * 0.04f : -tile * 0.04f), tile, tile};
        Rect drop = t;
        drop.y -= tile * 0.08f;
        c.FillRoundedRect(drop, Corners::All(tile * 0.22f), Tinted(Rgb(0x2A1F66, 90), tint));
        c.FillGradient(t, Tinted(face.top, tint), Tinted(face.bottom, tint), eng::GradientDir::Vertical,
                       Corners::All(tile * 0.22f));
        // A pale bar near the top as a highlight, 0.14 tiles in from either side.
        c.FillRoundedRect({t.x + tile * 0.14f, t.y + tile * 0.66f, tile * 0.72f, tile * 0.14f},
                          Corners::All(tile * 0.07f), Tinted(Rgb(0xFFFFFF, 70), tint));
        eng::TextStyle style{tile * 0.7f, Tinted(Rgb(0xFFFFFF), tint), true};
        Rect glyphBox = t;
        glyphBox.y -= tile * 0.03f;
        eng::TextStyle shade{style.size, Tinted(Rgb(0x2A1F66, 90), tint), true};
        // The dark copy lies 0.04 tiles below the white glyph and must be drawn first to end up as
        // its shadow.
        Rect shadeBox = glyphBox;
        shadeBox.y -= tile * 0.04f;
        c.DrawText(glyphs[i], shadeBox, shade, eng::TextAlign::Center);
        c.DrawText(glyphs[i], glyphBox, style, eng::TextAlign::Center);
    }
}

// A rounded tile with a glyph and a caption under it: the language and
// more-games buttons of the settings panel carry their word in the picture.
void CaptionTile(Canvas& c, Rect box, Color tint, Theme::Gradient face, std::string_view caption,
                 const std::function<void(Frame)>& glyph) {
    // face colours only the caption strip; the tile itself is always in the icon face.
    Frame f = FrameOf(box);
    RoundFace(c, box, Theme::iconFace, tint);
    // The glyph gets a smaller frame, moved up by 0.14 f.r, to leave room for the strip below. It
    // is called before this function returns, so a callback may capture the caller's locals by
    // reference.
    glyph(Frame{{f.c.x, f.c.y + f.r * 0.14f}, f.r * 0.62f});
    Rect cap{f.c.x - f.r * 0.8f, f.c.y - f.r * 0.72f, f.r * 1.6f, f.r * 0.42f};
    c.FillGradient(cap, Tinted(face.top, tint), Tinted(face.bottom, tint), eng::GradientDir::Vertical,
                   Corners::All(cap.h / 2));
    // size() counts bytes, not characters: "更多" has 6 and keeps the larger type, while three such
    // characters would have 9 and get the smaller one.
    float size = caption.size() > 6 ? f.r * 0.24f : f.r * 0.28f;
    c.DrawText(caption, cap, eng::TextStyle{size, Tinted(Rgb(0xFFFFFF), tint), true}, eng::TextAlign::Center);
}

void Globe(Canvas& c, Frame f, Color col) {
    float w = f.r * 0.12f;
    c.StrokeCircle(f.c, f.r * 0.7f, w, col);
    c.Line(f.P(-0.7f, 0), f.P(0.7f, 0), w, col);
    c.Line(f.P(0, -0.7f), f.P(0, 0.7f), w, col);
    Arc(c, f.P(0, 0), f.r * 0.7f, -kPi / 2, kPi / 2, w, col);  // overdrawn ring keeps the outline even
    std::vector<Vec2> meridian;
    for (int i = 0; i <= 16; ++i) {
        // Runs from the bottom pole to the top one. The cosine is never negative on that range, so
        // the points form the right half of a narrow ellipse.
        float a = -kPi / 2 + kPi * i / 16;
        meridian.push_back(f.P(0.32f * std::cos(a), 0.7f * std::sin(a)));
    }
    c.Polyline(meridian, w, col);
    // Mirrors the points about the vertical axis, so the same list serves as the left meridian:
    // with the centre at 50, x = 60 becomes 40.
    for (auto& p : meridian) p.x = 2 * f.c.x - p.x;
    c.Polyline(meridian, w, col);
}

// An overload of the public Register, told apart by its arguments. The callback is kept and run
// later, so it must not hold references to locals of the code that registers it.
void Register(std::string path, Vec2 natural, std::function<void(Canvas&, Rect, Color)> draw) {
    eng::Sprites::Register(std::move(path), {std::move(draw), natural});
}

}  // namespace

void Register() {
    // A copy for the lambdas below, which take it by value.
    const Color glyph = Theme::iconGlyph;

    RegisterIcon(musicOn, Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        // MusicNote and Speaker take a box, so the frame is turned back into a square around its
        // centre.
        MusicNote(c, Rect::Centered(f.c, {2 * f.r, 2 * f.r}), Tinted(glyph, t));
    });
    RegisterIcon(musicOff, Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        MusicNote(c, Rect::Centered(f.c, {2 * f.r, 2 * f.r}), Tinted(Theme::iconOff, t));
        Slash(c, f, t);
    });
    RegisterIcon(soundOn, Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        Speaker(c, Rect::Centered(f.c, {2 * f.r, 2 * f.r}), Tinted(glyph, t), true, t);
    });
    RegisterIcon(soundOff, Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        // No Slash here: with false, Speaker draws its own red cross where the waves would be.
        Speaker(c, Rect::Centered(f.c, {2 * f.r, 2 * f.r}), Tinted(Theme::iconOff, t), false, t);
    });

    struct GiftLook {
        const char* path;
        Color top, bottom, ribbon;
    };
    constexpr std::array<GiftLook, 3> gifts{
        {{"Sprites/icon/gift_01", Rgb(0xFF6B6B), Rgb(0xE03E52), Rgb(0xFFD54A)},
         {"Sprites/icon/gift_02", Rgb(0x5FB8FF), Rgb(0x3A78E8), Rgb(0xFFE27A)},
         {"Sprites/icon/gift_03", Rgb(0xB68CFF), Rgb(0x7D52E6), Rgb(0x6FF2C0)}}};
    // Captures g by value, because the table is local and gone by the time a gift is drawn.
    for (const GiftLook& g : gifts)
        Register(g.path, {120, 120},
                 [g](Canvas& c, Rect box, Color t) { Gift(c, box, t, g.top, g.bottom, g.ribbon); });

    RegisterIcon("Sprites/icon/setting", Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        // The pale second colour is for the hub, which Gear paints over the disc.
        Gear(c, f, Tinted(glyph, t), Tinted(Rgb(0xF1F2FB), t));
    });
    RegisterIcon("Sprites/icon/rank", Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        // A podium: gold in the middle, silver left, bronze right, a star above.
        c.FillRoundedRect({f.P(-0.16f, -0.46f).x, f.P(0, -0.46f).y, f.r * 0.32f, f.r * 0.62f},
                          Corners::Top(f.r * 0.06f), Tinted(Rgb(0xFFB628), t));
        // This bar and the next keep the base line of the gold one and differ from it in height,
        // 0.42 and 0.3 against 0.62. Only the top corners are rounded, so they stand flat.
        c.FillRoundedRect({f.P(-0.5f, -0.46f).x, f.P(0, -0.46f).y, f.r * 0.32f, f.r * 0.42f},
                          Corners::Top(f.r * 0.06f), Tinted(Rgb(0x9AA6C8), t));
        c.FillRoundedRect({f.P(0.18f, -0.46f).x, f.P(0, -0.46f).y, f.r * 0.32f, f.r * 0.3f},
                          Corners::Top(f.r * 0.06f), Tinted(Rgb(0xE08A4E), t));
        Star(c, f.P(0, 0.38f), f.r * 0.24f, Tinted(Rgb(0xFFB628), t));
    });
    RegisterIcon("Sprites/icon/contact", Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        Color col = Tinted(glyph, t);
        Rect env{f.c.x - f.r * 0.48f, f.c.y - f.r * 0.32f, f.r * 0.96f, f.r * 0.64f};
        c.FillRoundedRect(env, Corners::All(f.r * 0.08f), col);
        // An open line of three points, not a filled flap: it starts 0.06 f.r inside the upper
        // corners and dips just below the envelope's middle.
        std::array<Vec2, 3> flap{Vec2{env.x + f.r * 0.06f, env.Top() - f.r * 0.06f},
                                 Vec2{f.c.x, f.c.y - f.r * 0.04f},
                                 Vec2{env.Right() - f.r * 0.06f, env.Top() - f.r * 0.06f}};
        c.Polyline(flap, f.r * 0.08f, Tinted(Rgb(0xFFFFFF), t));
    });
    RegisterIcon("Sprites/icon/close", Theme::dangerFace, [](Canvas& c, Frame f, Color t) {
        Color w = Tinted(Rgb(0xFFFFFF), t);
        c.Line(f.P(-0.28f, 0.28f), f.P(0.28f, -0.28f), f.r * 0.14f, w);
        c.Line(f.P(-0.28f, -0.28f), f.P(0.28f, 0.28f), f.r * 0.14f, w);
    });
    RegisterIcon("Sprites/icon/back", Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        Color col = Tinted(glyph, t);
        std::array<Vec2, 3> head{f.P(0.04f, 0.34f), f.P(-0.32f, 0), f.P(0.04f, -0.34f)};
        c.Polyline(head, f.r * 0.14f, col);
        // The shaft starts a little behind the tip of the head (-0.28 against -0.32), so that its
        // blunt end does not stick out.
        c.Line(f.P(-0.28f, 0), f.P(0.36f, 0), f.r * 0.14f, col);
    });
    RegisterIcon("Sprites/icon/home", Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        Color col = Tinted(glyph, t);
        std::array<Vec2, 3> roof{f.P(-0.5f, 0.02f), f.P(0, 0.46f), f.P(0.5f, 0.02f)};
        c.FillPolygon(roof, col);
        // The walls reach slightly above the roof's lower edge, so no seam shows between the two.
        c.FillRect({f.P(-0.34f, 0).x, f.P(0, -0.42f).y, f.r * 0.68f, f.r * 0.46f}, col);
        c.FillRoundedRect({f.P(-0.1f, 0).x, f.P(0, -0.42f).y, f.r * 0.2f, f.r * 0.28f},
                          Corners::Top(f.r * 0.08f), Tinted(Rgb(0xF1F2FB), t));
    });
    RegisterIcon("Sprites/icon/play", Theme::escapeFace, [](Canvas& c, Frame f, Color t) {
        // The corners average to about x = 0, which makes the triangle look centred although it
        // reaches further right than left.
        std::array<Vec2, 3> tri{f.P(-0.2f, 0.36f), f.P(0.38f, 0), f.P(-0.2f, -0.36f)};
        c.FillPolygon(tri, Tinted(Rgb(0xFFFFFF), t));
    });
    RegisterIcon("Sprites/icon/pause", Theme::primaryFace, [](Canvas& c, Frame f, Color t) {
        Color w = Tinted(Rgb(0xFFFFFF), t);
        c.FillRoundedRect({f.P(-0.3f, 0).x, f.P(0, -0.36f).y, f.r * 0.2f, f.r * 0.72f},
                          Corners::All(f.r * 0.06f), w);
        c.FillRoundedRect({f.P(0.1f, 0).x, f.P(0, -0.36f).y, f.r * 0.2f, f.r * 0.72f},
                          Corners::All(f.r * 0.06f), w);
    });
    RegisterIcon("Sprites/icon/rate", Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        Star(c, f.P(0, -0.02f), f.r * 0.52f, Tinted(Rgb(0xFFB628), t));
    });
    RegisterIcon("Sprites/icon/share", Theme::iconFace, [glyph](Canvas& c, Frame f, Color t) {
        Color col = Tinted(glyph, t);
        Vec2 a = f.P(-0.3f, 0), b = f.P(0.28f, 0.3f), d = f.P(0.28f, -0.3f);
        c.Line(a, b, f.r * 0.08f, col);
        c.Line(a, d, f.r * 0.08f, col);
        // The dots come after the lines and cover their ends.
        for (Vec2 p : {a, b, d}) c.FillCircle(p, f.r * 0.15f, col);
    });
    // The check marks use Register instead of RegisterIcon and paint their own disc, at a natural
    // size of 64.
    Register("Sprites/icon/check_On", {64, 64}, [](Canvas& c, Rect box, Color t) {
        Frame f = FrameOf(box);
        c.FillCircle(f.c, f.r, Tinted(Theme::escapeFace.bottom, t));
        std::array<Vec2, 3> tick{f.P(-0.42f, 0.02f), f.P(-0.12f, -0.3f), f.P(0.44f, 0.3f)};
        c.Polyline(tick, f.r * 0.2f, Tinted(Rgb(0xFFFFFF), t));
    });
    Register("Sprites/icon/check_Off", {64, 64}, [](Canvas& c, Rect box, Color t) {
        Frame f = FrameOf(box);
        c.FillCircle(f.c, f.r, Tinted(Rgb(0xFFFFFF), t));
        c.StrokeCircle(f.c, f.r - f.r * 0.1f, f.r * 0.16f, Tinted(Theme::paperEdge, t));
    });

    // Makes one draw callback per caption. The string_view is copied but not its text, so pass a
    // literal or other text that lives as long as the sprite.
    auto languageTile = [glyph](std::string_view caption) {
        return [glyph, caption](Canvas& c, Rect box, Color t) {
            CaptionTile(c, box, t, Theme::primaryFace, caption,
                        [&](Frame f) { Globe(c, f, Tinted(glyph, t)); });
        };
    };
    Register("Sprites/english/language", {Theme::iconDiameter, Theme::iconDiameter}, languageTile("EN"));
    Register("Sprites/chinese/language", {Theme::iconDiameter, Theme::iconDiameter}, languageTile("中文"));
    auto moreTile = [](std::string_view caption) {
        return [caption](Canvas& c, Rect box, Color t) {
            CaptionTile(c, box, t, Theme::nPuzzleFace, caption, [&](Frame f) {
                const std::array<Color, 4> cols{Theme::unblockFace.top, Theme::escapeFace.top,
                                                Theme::primaryFace.top, Theme::nPuzzleFace.top};
                for (int i = 0; i < 4; ++i) {
                    // i % 2 picks the column and i / 2 the row, from the top left: i = 1 is top
                    // right, i = 2 bottom left. Squares of 0.56 starting at -0.62 and 0.06 leave a
                    // gap of 0.12.
                    float x = (i % 2) ? 0.06f : -0.62f, y = (i / 2) ? -0.62f : 0.06f;
                    c.FillRoundedRect({f.P(x, 0).x, f.P(0, y).y, f.r * 0.56f, f.r * 0.56f},
                                      Corners::All(f.r * 0.14f), Tinted(cols[i], t));
                }
            });
        };
    };
    RegisterIcon("Sprites/icon/moregames", Theme::iconFace, [](Canvas& c, Frame f, Color t) {
        const std::array<Color, 4> cols{Theme::unblockFace.top, Theme::escapeFace.top, Theme::primaryFace.top,
                                        Theme::nPuzzleFace.top};
        for (int i = 0; i < 4; ++i) {
            // The same layout as in the caption tile with smaller squares, since there is no
            // caption here to make room for.
            float x = (i % 2) ? 0.04f : -0.44f, y = (i / 2) ? -0.44f : 0.04f;
            c.FillRoundedRect({f.P(x, 0).x, f.P(0, y).y, f.r * 0.4f, f.r * 0.4f}, Corners::All(f.r * 0.1f),
                              Tinted(cols[i], t));
        }
    });
    Register("Sprites/english/moregames", {Theme::iconDiameter, Theme::iconDiameter}, moreTile("MORE"));
    Register("Sprites/chinese/moregames", {Theme::iconDiameter, Theme::iconDiameter}, moreTile("更多"));

    Register(logoE, {600, 280}, [](Canvas& c, Rect box, Color t) {
        // The tighter side decides: 600 / 5.6 is about 107 and 280 / 2.3 about 122, so tiles are
        // 107. Five of them with gaps take 5.32 tiles, which leaves a margin at 5.6.
        float tile = std::min(box.w / 5.6f, box.h / 2.3f);
        Rect top{box.x, box.Center().y + tile * 0.02f, box.w, tile * 1.1f};
        Rect bottom{box.x, box.Center().y - tile * 1.12f, box.w, tile * 1.1f};
        LetterTiles(c, "BLOCK", top, tile, t, 0);
        LetterTiles(c, "AWAY", bottom, tile, t, 2);
    });
    // The wordmark's first letter tile on its own, filling a square: the
    // window icon and the icons installed with the game.
    Register(appIcon, {256, 256}, [](Canvas& c, Rect box, Color t) {
        // With a box of 256 the tile is about 210. Tile and shadow together are 1.08 tiles high,
        // about 227, so both fit.
        float tile = std::min(box.w, box.h) * 0.82f;
        // The tile sits 0.04 tiles low and its shadow 0.08 below that: lift the
        // row so tile and shadow are centred in the box.
        Rect row{box.x, box.Center().y + tile * 0.08f - tile / 2, box.w, tile};
        LetterTiles(c, "B", row, tile, t, 0);
    });
    Register(logoC, {600, 280}, [](Canvas& c, Rect box, Color t) {
        // 4.6 leaves room for four tiles with their gaps (4.24). Since the box is at least 1.75
        // tiles high, the caption below, which gets what is left after 1.25 tiles, is never under
        // half a tile.
        float tile = std::min(box.w / 4.6f, box.h / 1.75f);
        Rect top{box.x, box.Top() - tile * 1.1f, box.w, tile * 1.1f};
        LetterTiles(c, chineseTitle, top, tile, t, 1);
        Rect caption{box.x, box.y, box.w, box.h - tile * 1.25f};
        eng::TextStyle shade{caption.h * 0.62f, Tinted(Rgb(0x2A1F66, 90), t), true};
        Rect shadeBox = caption;
        // A fixed step of 3 units that does not grow with the box, unlike the other measures here.
        shadeBox.y -= 3;
        c.DrawText("BLOCKAWAY", shadeBox, shade, eng::TextAlign::Center);
        c.DrawText("BLOCKAWAY", caption, eng::TextStyle{caption.h * 0.62f, Tinted(Rgb(0xFFFFFF), t), true},
                   eng::TextAlign::Center);
    });
}

}  // namespace MenuSprites
