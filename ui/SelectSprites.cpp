/*
 * Draws the panels' pictures from plain shapes and registers them by path with a natural size. The
 * public Register stores drawing functions that run later with a box and a tint, so the helpers
 * scale their measures from that box and pass their colours through Tinted. What a stored function
 * needs from Register's locals is captured by value, because those locals are gone by the time it
 * draws. The y axis points up, and later fills cover earlier ones, so the order of calls within a
 * picture matters.
 */
#include "ui/SelectSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/base/Sprites.h"
#include "ui/Theme.h"

namespace SelectSprites {
namespace {

using eng::Canvas;
using eng::Color;
using eng::Corners;
using eng::Rect;
using eng::Rgb;
using eng::Tinted;
using eng::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// The overload with three arguments serves this file; it reorders them into the sprite registry's
// entry and moves the path and function along. The one without arguments is the public entry
// point.
void Register(std::string path, Vec2 natural, std::function<void(Canvas&, Rect, Color)> draw) {
    eng::Sprites::Register(std::move(path), {std::move(draw), natural});
}

// A five-pointed star of outer radius r around c.
void Star(Canvas& c, Vec2 centre, float r, Color col) {
    std::array<Vec2, 10> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners stand 36 degrees apart, starting straight up. Even ones lie at the full
        // radius and odd ones at 0.45 of it, which gives five tips with notches between them.
        float a = kPi / 2 + i * kPi / 5;
        float rr = i % 2 == 0 ? r : r * 0.45f;
        pts[i] = {centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)};
    }
    c.FillPolygon(pts, col);
}

void StarPicture(Canvas& c, Rect box, Color tint, Color face, Color rim) {
    Vec2 centre = box.Center();
    // Half the shorter side keeps the star whole and undistorted in a box that is not square.
    float r = std::min(box.w, box.h) / 2;
    // Small stars (the stage grid draws 600 of them) are one flat shape; the
    // rim only shows on the big ones.
    if (box.w < 48) {
        // One fill has to stand for both layers, so its colour is the face moved 35 percent
        // towards the rim. A box 47 wide takes this path, one 48 wide gets the two layers.
        Star(c, centre, r, Tinted(eng::Mix(face, rim, 0.35f), tint));
        return;
    }
    // The rim star goes down first and sits slightly lower than the smaller face star, so its edge
    // looks heavier below, like a thickness.
    Star(c, {centre.x, centre.y - r * 0.06f}, r, Tinted(rim, tint));
    Star(c, {centre.x, centre.y - r * 0.02f}, r * 0.8f, Tinted(face, tint));
}

// A padlock filling the box: shackle above, body below with a keyhole. Kept
// to a few cheap shapes (straight pieces, one flat body): the stage grid shows
// dozens of locks a frame.
void Padlock(Canvas& c, Rect box, Color tint) {
    Vec2 centre = box.Center();
    float r = std::min(box.w, box.h) / 2;
    Color metal = Tinted(Rgb(0xF2B12E), tint), dark = Tinted(Rgb(0xC98512), tint);
    // The shackle from three straight pieces: two legs and a rounded top.
    const float w = r * 0.17f, half = r * 0.42f, top = centre.y + r * 0.5f;
    // The legs run from 0.1 r below the centre to 0.5 r above it. The body reaches 0.1 r above the
    // centre and is drawn later, so it hides their feet and no gap shows at the joint.
    c.FillRect({centre.x - half - w / 2, centre.y - r * 0.1f, w, top - centre.y + r * 0.1f}, dark);
    c.FillRect({centre.x + half - w / 2, centre.y - r * 0.1f, w, top - centre.y + r * 0.1f}, dark);
    // The bar spans both legs including their outer edges and starts a little below their top
    // ends, so the three pieces join without a seam.
    c.FillRoundedRect({centre.x - half - w / 2, top - w * 0.2f, 2 * half + w, w * 1.4f},
                      Corners::Top(w * 0.9f), dark);
    // The body covers -0.9 r to 0.1 r around the centre. In a 64 unit box r is 32, so it is 44.8
    // wide and 32 high, and the keyhole must be drawn after it.
    Rect body{centre.x - r * 0.7f, centre.y - r * 0.9f, r * 1.4f, r * 1.0f};
    c.FillRoundedRect(body, Corners::All(r * 0.18f), metal);
    c.FillRect({centre.x - r * 0.08f, centre.y - r * 0.64f, r * 0.16f, r * 0.38f},
               Tinted(Rgb(0x6B3F00), tint));
}

// A gift box: body and lid drawn apart, so the lid can lift off.
void GiftBody(Canvas& c, Rect box, Color tint, Color top, Color bottom, Color ribbon) {
    // The shadow has the size of the body and lies 4 percent lower, so it shows just as a strip
    // under the bottom edge.
    c.FillRoundedRect({box.x, box.y - box.h * 0.04f, box.w, box.h}, Corners::All(box.w * 0.06f),
                      Tinted(Theme::shadow, tint));
    c.FillGradient(box, Tinted(top, tint), Tinted(bottom, tint), eng::GradientDir::Vertical,
                   Corners::All(box.w * 0.06f));
    c.FillRect({box.Center().x - box.w * 0.08f, box.y, box.w * 0.16f, box.h}, Tinted(ribbon, tint));
}
void GiftLid(Canvas& c, Rect box, Color tint, Color top, Color ribbon) {
    // The lid fills the lower 45 percent of its box and leaves the rest for the bow. In the 270 by
    // 110 picture the lid is 49.5 high, the knot's centre is at 62.7 and the loops end at about
    // 95, still inside.
    Rect lid{box.x, box.y, box.w, box.h * 0.45f};
    c.FillGradient(lid, Tinted(eng::Mix(top, Rgb(0xFFFFFF), 0.3f), tint), Tinted(top, tint),
                   eng::GradientDir::Vertical, Corners::All(box.w * 0.05f));
    c.FillRect({box.Center().x - box.w * 0.09f, lid.y, box.w * 0.18f, lid.h}, Tinted(ribbon, tint));
    Vec2 knot{box.Center().x, lid.Top() + box.h * 0.12f};
    c.FillCircle({knot.x - box.w * 0.13f, knot.y}, box.w * 0.12f, Tinted(ribbon, tint));
    c.FillCircle({knot.x + box.w * 0.13f, knot.y}, box.w * 0.12f, Tinted(ribbon, tint));
    // The darker knot comes last so that it covers the place where the two loops meet.
    c.FillCircle(knot, box.w * 0.06f, Tinted(eng::Mix(ribbon, Rgb(0x000000), 0.2f), tint));
}

// A round badge with a ring; `done` adds a check mark, else a dot.
void Badge(Canvas& c, Rect box, Color tint, Color face, bool done) {
    Vec2 centre = box.Center();
    float r = std::min(box.w, box.h) / 2;
    c.FillCircle({centre.x, centre.y - r * 0.08f}, r * 0.94f, Tinted(Theme::shadow, tint));
    c.FillCircle(centre, r * 0.94f, Tinted(face, tint));
    c.StrokeCircle(centre, r * 0.78f, r * 0.08f, Tinted(Rgb(0xFFFFFF, 200), tint));
    if (done) {
        // The points run from the left arm down to the low corner and up to the right tip; with y
        // pointing up, the smallest y is the corner of the tick.
        std::array<Vec2, 3> tick{Vec2{centre.x - r * 0.4f, centre.y},
                                 Vec2{centre.x - r * 0.1f, centre.y - r * 0.32f},
                                 Vec2{centre.x + r * 0.44f, centre.y + r * 0.34f}};
        c.Polyline(tick, r * 0.18f, Tinted(Rgb(0xFFFFFF), tint));
    } else {
        // Without `done` the middle holds a small white star, so the two states differ in shape as
        // well as colour.
        Star(c, centre, r * 0.46f, Tinted(Rgb(0xFFFFFF), tint));
    }
}

// Tier colours, tier 1 to 8: a walk round the colour wheel, each deep enough
// for the white stage numbers to read without a shadow.
constexpr std::array<Theme::Gradient, 8> kTierFaces{{
    {Rgb(0x4FB8F0), Rgb(0x2A86D8)},
    {Rgb(0x3FC690), Rgb(0x21996C)},
    {Rgb(0x8CC63A), Rgb(0x5E9A1E)},
    {Rgb(0xF5B22E), Rgb(0xD98A10)},
    {Rgb(0xF78E45), Rgb(0xDB5E1C)},
    {Rgb(0xF06C80), Rgb(0xCC3B57)},
    {Rgb(0xB877F0), Rgb(0x8A45D6)},
    {Rgb(0x7480F5), Rgb(0x4A50CF)},
}};

// A stage face. The grid draws dozens a frame, so each is three cheap fills:
// a square contact shadow that shows only below the face (a rounded one
// costs as much as the face), the face, and a light band across its top in
// place of an outline.
void StageFacePicture(Canvas& c, Rect box, Color tint, Theme::Gradient face) {
    // The corner radius also sets the insets below. At the natural 112 units it is about 24.6, and
    // the shadow starts 17 units in from each side, which keeps its square ends from showing
    // beside the rounded corners.
    float radius = box.w * 0.22f;
    // The shadow begins 5 percent of the height below the face and is as tall as the radius; the
    // face drawn next covers the part above its own bottom edge.
    Rect drop{box.x + radius * 0.7f, box.y - box.h * 0.05f, box.w - radius * 1.4f, radius};
    c.FillRect(drop, Tinted(Theme::shadow, tint));
    c.FillGradient(box, Tinted(face.top, tint), Tinted(face.bottom, tint), eng::GradientDir::Vertical,
                   Corners::All(radius));
    // The band ends 8 percent of the height below the top edge and is as thick as that gap: about
    // 9 units each on a 112 unit face.
    Rect gloss{box.x + radius * 0.6f, box.Top() - box.h * 0.16f, box.w - radius * 1.2f, box.h * 0.08f};
    c.FillRoundedRect(gloss, Corners::All(gloss.h / 2), Tinted(Rgb(0xFFFFFF, 90), tint));
}

}  // namespace

std::string StageFace(int index) {
    // The index is not checked. Register provides 0 to 8, so another index gives a path that it
    // does not fill.
    return "Sprites/level/btnBg" + std::to_string(index);
}

void Register() {
    Register(star, {64, 64},
             [](Canvas& c, Rect box, Color t) { StarPicture(c, box, t, Rgb(0xFFD23F), Rgb(0xE8961A)); });
    Register(starGray, {64, 64},
             [](Canvas& c, Rect box, Color t) { StarPicture(c, box, t, Rgb(0xE4E6F2), Rgb(0xB9BDD6)); });
    Register(lock, {64, 64}, [](Canvas& c, Rect box, Color t) { Padlock(c, box, t); });
    Register(badgeDone, {80, 80},
             [](Canvas& c, Rect box, Color t) { Badge(c, box, t, Rgb(0xFFB628), true); });
    Register(badgeOpen, {80, 80},
             [](Canvas& c, Rect box, Color t) { Badge(c, box, t, Rgb(0x8A7CF0), false); });
    Register("Sprites/icon/pai", {80, 80},
             [](Canvas& c, Rect box, Color t) { Badge(c, box, t, Rgb(0x2FB884), true); });
    Register("Sprites/icon/reward", {80, 80}, [](Canvas& c, Rect box, Color t) {
        // The body's top edge is at 0.58 of the box height. The lid box starts exactly there and
        // is wider by 6 percent of the box on each side, so the lid overhangs.
        Rect body{box.x + box.w * 0.14f, box.y + box.h * 0.08f, box.w * 0.72f, box.h * 0.5f};
        GiftBody(c, body, t, Rgb(0xFF6B6B), Rgb(0xE03E52), Rgb(0xFFD54A));
        GiftLid(c, {box.x + box.w * 0.08f, body.Top(), box.w * 0.84f, box.h * 0.3f}, t, Rgb(0xFF6B6B),
                Rgb(0xFFD54A));
    });
    struct GiftLook {
        std::string name;
        Color top, bottom, ribbon;
    };
    // The name completes the sprite path in the loop below. gift_lv and gift_01 share their
    // colours, so those two gifts look alike.
    const std::array<GiftLook, 4> gifts{{{"gift_lv", Rgb(0xFF6B6B), Rgb(0xE03E52), Rgb(0xFFD54A)},
                                         {"gift_01", Rgb(0xFF6B6B), Rgb(0xE03E52), Rgb(0xFFD54A)},
                                         {"gift_02", Rgb(0x5FB8FF), Rgb(0x3A78E8), Rgb(0xFFE27A)},
                                         {"gift_03", Rgb(0xB68CFF), Rgb(0x7D52E6), Rgb(0x6FF2C0)}}};
    for (const GiftLook& g : gifts) {
        // Body and lid become separate sprites, "_d" and "_s", which lets a panel move the lid
        // alone. The lid is 30 units wider than the body. Capturing g by value keeps the colours
        // after the array is gone.
        Register("Sprites/icon/" + g.name + "_d", {240, 180},
                 [g](Canvas& c, Rect box, Color t) { GiftBody(c, box, t, g.top, g.bottom, g.ribbon); });
        Register("Sprites/icon/" + g.name + "_s", {270, 110},
                 [g](Canvas& c, Rect box, Color t) { GiftLid(c, box, t, g.top, g.ribbon); });
    }
    Register("Sprites/icon/movie", {300, 120}, [](Canvas& c, Rect box, Color t) {
        c.FillGradient(box, Tinted(Theme::escapeFace.top, t), Tinted(Theme::escapeFace.bottom, t),
                       eng::GradientDir::Vertical, Corners::All(box.h / 2));
        Vec2 centre = box.Center();
        float r = box.h * 0.28f;
        // The camera's screen ends at 0.7 r right of the centre. The lens triangle has its point
        // there and widens to 1.7 r, so the two shapes touch and read as one.
        Rect screen{centre.x - r * 1.5f, centre.y - r, r * 2.2f, r * 2};
        c.FillRoundedRect(screen, Corners::All(r * 0.3f), Tinted(Rgb(0xFFFFFF), t));
        std::array<Vec2, 3> lens{Vec2{screen.Right(), centre.y},
                                 Vec2{screen.Right() + r, centre.y + r * 0.7f},
                                 Vec2{screen.Right() + r, centre.y - r * 0.7f}};
        c.FillPolygon(lens, Tinted(Rgb(0xFFFFFF), t));
    });
    Register(StageFace(0), {112, 112}, [](Canvas& c, Rect box, Color t) {
        StageFacePicture(c, box, t, {Rgb(0xD5D8E8), Rgb(0xAEB3CC)});
    });
    // Tiers count from 1 and the colour table from 0. The init capture copies the gradient, so the
    // stored function does not depend on the loop variable.
    for (int tier = 1; tier <= 8; ++tier)
        Register(StageFace(tier), {112, 112}, [face = kTierFaces[tier - 1]](Canvas& c, Rect box, Color t) {
            StageFacePicture(c, box, t, face);
        });
    // Returns a drawing function for one word; `size` is the text height as a share of the badge
    // radius. The word is kept as a bare pointer, so pass a string literal, which lives as long as
    // the program.
    auto newBadge = [](const char* word, float size) {
        return [word, size](Canvas& c, Rect box, Color t) {
            Vec2 centre = box.Center();
            float r = std::min(box.w, box.h) / 2;
            std::vector<Vec2> burst;
            // The 24 corners are 15 degrees apart and alternate between r and 0.82 r, which makes
            // a burst with 12 points.
            for (int i = 0; i < 24; ++i) {
                float a = i * kPi / 12;
                float rr = i % 2 == 0 ? r : r * 0.82f;
                burst.push_back({centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)});
            }
            c.FillPolygon(burst, Tinted(Rgb(0xF0524A), t));
            c.StrokeCircle(centre, r * 0.7f, r * 0.05f, Tinted(Rgb(0xFFFFFF, 200), t));
            c.DrawText(word, box, eng::TextStyle{r * size, Tinted(Rgb(0xFFFFFF), t), true},
                       eng::TextAlign::Center, eng::TextVAlign::Middle);
        };
    };
    Register("Sprites/english/new", {140, 140}, newBadge("NEW", 0.5f));
    // Three full-width characters need a smaller share than "NEW": at the natural size r is 70, so
    // they are drawn at 25.2 and "NEW" at 35.
    Register("Sprites/chinese/new", {140, 140}, newBadge("新纪录", 0.36f));
}

}  // namespace SelectSprites
