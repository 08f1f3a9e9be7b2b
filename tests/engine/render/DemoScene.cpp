/*
 * Builds a menu-like node tree and the vector pictures that its buttons show. The two halves meet
 * only through path strings: the registration half stores drawing callbacks under them, and the
 * buttons name the same strings in their sprite fields, so a renamed path has to change in both
 * places. Positions are layout units with the origin in the middle of a 720 x 1280 canvas and y
 * pointing up, so the visible range is -360 to 360 by -640 to 640. The raw pointers in the
 * returned struct point at nodes owned by its root and are valid only while that root lives.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Sprites.h"

using namespace eng;

namespace {

constexpr float kPi = 3.14159265f;

// A glossy "candy" tile: soft shadow, vertical gradient, a light band on top.
void Candy(Canvas& c, Rect b, Color top, Color bottom, float radius) {
    Rect shadow = b;
    // With y up, subtracting moves the shadow down. It is painted first, so the opaque body covers
    // all but a 7 unit strip along the bottom.
    shadow.y -= 7;
    c.FillRoundedRect(shadow, Corners::All(radius), Rgb(0x2A1B5C, 70));
    c.FillGradient(b, top, bottom, GradientDir::Vertical, Corners::All(radius));
    // Rect.y is the lower edge, so the band runs from 55% to 93% of the height. On a tile 195 x
    // 175 it is 179 wide and spans 96.25 to 162.75 above the bottom.
    Rect gloss{b.x + 8, b.y + b.h * 0.55f, b.w - 16, b.h * 0.38f};
    c.FillRoundedRect(gloss, Corners::All(radius * 0.8f), Rgb(0xFFFFFF, 45));
}

// Ten corners, 36 degrees apart, starting straight up. Even ones lie on the outer radius and odd
// ones on the inner, which gives five tips with the first pointing up.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + i * kPi / 5;
        float r = i % 2 ? inner : outer;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// The position is relative to the parent, so a label on a card or button moves with it. The parent
// owns the new label; the returned reference is for setting extras such as a shadow.
Label& AddLabel(Node& parent, const char* name, std::string text, float size, Color color, Vec2 at, Vec2 box,
                bool bold = false) {
    Label& l = parent.Add<Label>(name, std::move(text));
    l.fontSize = size;
    l.color = color;
    l.bold = bold;
    l.size = box;
    l.localPosition = {at.x, at.y, 0};
    return l;
}

}  // namespace

// Each callback receives the box to fill and the node's tint. Every built-in colour goes through
// Tinted, so one tint on a button shifts both ends of its gradient together, as the greyed stage
// buttons rely on.
void RegisterDemoSprites() {
    Sprites::Register("Sprites/demo/tile_green", {[](Canvas& c, Rect b, Color t) {
                          Candy(c, b, Tinted(Rgb(0x7EE08A), t), Tinted(Rgb(0x2DB55D), t), 30);
                      }});
    Sprites::Register("Sprites/demo/tile_orange", {[](Canvas& c, Rect b, Color t) {
                          Candy(c, b, Tinted(Rgb(0xFFC46B), t), Tinted(Rgb(0xF57C1F), t), 30);
                      }});
    Sprites::Register("Sprites/demo/tile_pink", {[](Canvas& c, Rect b, Color t) {
                          Candy(c, b, Tinted(Rgb(0xFF8FB8), t), Tinted(Rgb(0xE4407A), t), 30);
                      }});
    // A radius of half the height turns the short sides into half circles: 58 on the button's 116
    // unit height.
    Sprites::Register("Sprites/demo/play", {[](Canvas& c, Rect b, Color t) {
                          Candy(c, b, Tinted(Rgb(0xFFE066), t), Tinted(Rgb(0xFFA41B), t), b.h / 2);
                      }});
    Sprites::Register("Sprites/demo/stage", {[](Canvas& c, Rect b, Color t) {
                          Candy(c, b, Tinted(Rgb(0x8FD3FF), t), Tinted(Rgb(0x4A90E2), t), 18);
                      }});
    Sprites::Register(
        "Sprites/icon/soundOn",
        {[](Canvas& c, Rect b, Color t) {
             Vec2 o = b.Center();
             // Icon coordinates are written for a box 100 wide and scaled by width alone, so the
             // box should be square. A 92 unit button gives 0.92, and the disc of radius 50
             // becomes 46, just touching the sides.
             float s = b.w / 100;
             c.FillCircle(o, 50 * s, Tinted(Rgb(0xFFFFFF), t));
             Color ink = Tinted(Rgb(0x5C6BC0), t);
             // Six corners of a speaker: a small box on the left that widens to a tall right edge.
             // The outline is concave where the two parts meet, so it needs a fill that copes with
             // more than convex shapes; the star below does too.
             std::vector<Vec2> body = {{o.x - 26 * s, o.y - 10 * s}, {o.x - 12 * s, o.y - 10 * s},
                                       {o.x + 6 * s, o.y - 26 * s},  {o.x + 6 * s, o.y + 26 * s},
                                       {o.x - 12 * s, o.y + 10 * s}, {o.x - 26 * s, o.y + 10 * s}};
             c.FillPolygon(body, ink);
             for (float r : {16.f, 28.f}) {
                 std::vector<Vec2> arc;
                 // Nine points from -0.68 to 0.68 radians, about 39 degrees either side of the
                 // horizontal, centred on the speaker's right edge so that the two waves spread
                 // from it.
                 for (int i = -4; i <= 4; ++i) {
                     float a = i * 0.17f;
                     arc.push_back({o.x + 6 * s + r * s * std::cos(a), o.y + r * s * std::sin(a)});
                 }
                 c.Polyline(arc, 5 * s, ink);
             }
         },
         {100, 100}});
    Sprites::Register("Sprites/icon/star", {[](Canvas& c, Rect b, Color t) {
                                                Vec2 o = b.Center();
                                                float s = b.w / 100;
                                                c.FillCircle(o, 50 * s, Tinted(Rgb(0xFFFFFF), t));
                                                c.FillPolygon(StarPoints(o, 34 * s, 15 * s),
                                                              Tinted(Rgb(0xFFB300), t));
                                            },
                                            {100, 100}});
    Sprites::Register("Sprites/icon/settings", {[](Canvas& c, Rect b, Color t) {
                                                    Vec2 o = b.Center();
                                                    float s = b.w / 100;
                                                    c.FillCircle(o, 50 * s, Tinted(Rgb(0xFFFFFF), t));
                                                    Color ink = Tinted(Rgb(0x26A69A), t);
                                                    for (int i = 0; i < 8; ++i) {
                                                        // Eight spokes, 45 degrees apart. They start at 18,
                                                        // just inside the ring's radius of 19, so the ring
                                                        // drawn afterwards joins them without a gap.
                                                        float a = i * kPi / 4;
                                                        Vec2 d{std::cos(a), std::sin(a)};
                                                        c.Line(o + d * (18 * s), o + d * (32 * s), 11 * s,
                                                               ink);
                                                    }
                                                    c.StrokeCircle(o, 19 * s, 9 * s, ink);
                                                },
                                                {100, 100}});
}

// Nodes added later are drawn over earlier siblings, so the order of the blocks below is also the
// stacking order: background and bubbles first, controls last.
DemoScene BuildDemoScene() {
    DemoScene d;
    d.root = std::make_unique<Node>("Canvas");
    Node& root = *d.root;

    RoundRect& bg = root.Add<RoundRect>("BG");
    bg.size = {720, 1280};
    bg.gradient = true;
    bg.color = Rgb(0x58C4F6);
    bg.gradientTo = Rgb(0x7B5CD6);
    // Soft bubbles behind everything.
    struct Bubble {
        Vec2 at;
        float r;
    } bubbles[] = {
        {{-300, 560}, 140}, {{320, 330}, 90}, {{-330, -120}, 110}, {{300, -560}, 170}, {{40, 620}, 50}};
    for (const Bubble& b : bubbles) {
        RoundRect& c = root.Add<RoundRect>("Bubble");
        // A square of twice the radius with corners of that radius is a circle. The first bubble
        // spans x from -440 to -160, so it deliberately runs past the canvas edge at -360.
        c.size = {b.r * 2, b.r * 2};
        c.radius = Corners::All(b.r);
        c.color = Rgb(0xFFFFFF, 28);
        c.localPosition = {b.at.x, b.at.y, 0};
    }

    d.title = &AddLabel(root, "Title", "Blockaway", 92, Rgb(0xFFFFFF), {0, 540}, {680, 120}, true);
    d.title->shadow = Rgb(0x2A1B5C, 90);
    d.title->shadowOffset = {0, -5};
    AddLabel(root, "Subtitle", "滑块解谜 · Sliding puzzles", 34, Rgb(0xFFFFFF, 235), {0, 455}, {680, 50});

    RoundRect& card = root.Add<RoundRect>("Tip");
    card.size = {620, 300};
    card.radius = Corners::All(36);
    card.color = Rgb(0xFFFFFF);
    card.shadow = Rgb(0x2A1B5C, 60);
    card.localPosition = {0, 255, 0};
    AddLabel(card, "Header", "等级未解锁  Level locked", 34, Rgb(0x3B3B64), {0, 105}, {560, 50}, true);
    RoundRect& rule = card.Add<RoundRect>("Rule");
    rule.size = {540, 3};
    rule.color = Rgb(0xE6E3F5);
    rule.localPosition = {0, 70, 0};
    // The orange in the markup, DE7501, is also what the render test counts pixels of inside this
    // label, so changing it here means changing it there.
    d.message =
        &AddLabel(card, "Tip_Ch",
                  "去解锁，还需要在<color=#DE7501FF><size=32>新手</size></color>等级中\n再完成<color=#"
                  "DE7501FF><size=32>3</size></color>个关卡.",
                  27, Rgb(0x55557A), {0, 5}, {560, 100});
    d.messageEn =
        &AddLabel(card, "Tip_En",
                  "Complete <color=#DE7501FF>3</color> more stages\nin <color=#DE7501FF>Novice</color> to "
                  "unlock.",
                  25, Rgb(0x8A88A8), {0, -95}, {560, 80});

    struct Mode {
        const char* name;
        const char* sprite;
        const char* en;
        const char* zh;
        float x;
    } modes[] = {{"Mode1_Btn", "Sprites/demo/tile_green", "UNBLOCK", "移动解锁", -215},
                 {"Mode2_Btn", "Sprites/demo/tile_orange", "ESCAPE", "华容出逃", 0},
                 {"Mode3_Btn", "Sprites/demo/tile_pink", "ZUVEDA", "数字拼图", 215}};
    for (const Mode& m : modes) {
        Button& b = root.Add<Button>(m.name);
        b.sprite = m.sprite;
        b.size = {195, 175};
        b.localPosition = {m.x, -10, 0};
        // A little block picture on each tile.
        RoundRect& block = b.Add<RoundRect>("Block");
        block.size = {70, 34};
        block.radius = Corners::All(10);
        block.color = Rgb(0xFFFFFF, 215);
        block.localPosition = {0, 42, 0};
        Label& en = AddLabel(b, "Text_En", m.en, 30, Rgb(0xFFFFFF), {0, -10}, {190, 40}, true);
        en.shadow = Rgb(0x000000, 50);
        AddLabel(b, "Text_Ch", m.zh, 24, Rgb(0xFFFFFF, 230), {0, -50}, {190, 34});
        // The middle tile is recognised by its x being exactly 0. Moving it in the table would
        // leave heldTile null, and the render test dereferences that pointer to press the tile.
        if (m.x == 0) d.heldTile = &b;
    }

    const char* icons[] = {"Sprites/icon/soundOn", "Sprites/icon/star", "Sprites/icon/settings"};
    for (int i = 0; i < 3; ++i) {
        Button& b = root.Add<Button>(std::string("Icon_") + std::to_string(i));
        b.sprite = icons[i];
        b.size = {92, 92};
        b.localPosition = {-270.f + i * 112, -185, 0};
    }
    // A two-way language switch.
    RoundRect& track = root.Add<RoundRect>("LanguageSwitch");
    track.size = {236, 72};
    track.radius = Corners::All(36);
    track.color = Rgb(0xFFFFFF, 70);
    track.localPosition = {220, -185, 0};
    ToggleGroup& group = track.Add<ToggleGroup>("toggleGroup");
    const char* langs[] = {"EN", "中文"};
    for (int i = 0; i < 2; ++i) {
        Toggle& t = track.Add<Toggle>(i == 0 ? "English" : "Chinese");
        t.size = {112, 60};
        // The halves are 112 wide and centred 57 either side of the middle, which leaves 2 units
        // between them and 5 at each end of the 236 unit track.
        t.localPosition = {i == 0 ? -57.f : 57.f, 0, 0};
        RoundRect& on = t.Add<RoundRect>("Checkmark");
        on.size = t.size;
        on.radius = Corners::All(30);
        on.color = Rgb(0xFFFFFF);
        t.graphic = &on;
        // Added after the white checkmark, so the text lies on top of it. The Chinese half starts
        // switched on and needs dark text to be readable there; the colours are set once here.
        AddLabel(t, "Label", langs[i], 28, i == 1 ? Rgb(0x6A4FC8) : Rgb(0xFFFFFF), {0, 0}, {112, 60}, true);
        t.SetGroup(&group);
        t.SetIsOn(i == 1, false);
    }

    ScrollView& view = root.Add<ScrollView>("ScrollRect");
    view.size = {620, 220};
    view.localPosition = {0, -370, 0};
    RoundRect& well = root.Add<RoundRect>("Well");  // drawn under the view
    well.size = view.size + Vec2{20, 20};
    well.radius = Corners::All(28);
    well.color = Rgb(0x2A1B5C, 45);
    well.localPosition = view.localPosition;
    // The well is created after the view because it copies the view's size and position. Taking
    // over the view's sibling index then moves it from last place to just below the view.
    well.SetSiblingIndex(view.siblingIndex());
    int columns = 5;
    for (int i = 0; i < 20; ++i) {
        Button& s = view.content().Add<Button>("Stage_" + std::to_string(i + 1));
        s.sprite = "Sprites/demo/stage";
        s.size = {100, 100};
        // Integer division gives the row and the remainder the column. Button 8 has i = 7, so
        // column 2 and row 1, which puts it at x = -240 + 240 = 0 and y = -70 - 120 = -190.
        s.localPosition = {-240.f + (i % columns) * 120, -70.f - (i / columns) * 120, 0};
        AddLabel(s, "num", std::to_string(i + 1), 40, Rgb(0xFFFFFF), {0, 2}, {100, 60}, true);
        if (i >= 12) s.color = Rgb(0xB0B0C8);  // locked stages greyed by tint
    }
    // Four rows at a pitch of 120, plus 20. The last row's lower edge is at -70 - 360 - 50 = -480,
    // so a content height of 500 leaves the same 20 unit margin below as above the first row. More
    // buttons or another column count need a new height.
    view.contentHeight = 4 * 120 + 20;
    view.SetScrollY(30);  // part-way, so the clip shows

    d.play = &root.Add<Button>("Play_Btn");
    d.play->sprite = "Sprites/demo/play";
    d.play->size = {430, 116};
    d.play->localPosition = {0, -572, 0};
    Label& pl = AddLabel(*d.play, "Text", "开始游戏  PLAY", 44, Rgb(0x7A3D00), {0, 2}, {430, 80}, true);
    pl.shadow = Rgb(0xFFFFFF, 120);
    pl.shadowOffset = {0, -2};
    return d;
}
