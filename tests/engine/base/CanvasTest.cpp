/*
 * Checks how a 720 by 1280 canvas is fitted into a window, and what drawing calls turn into. The
 * drawing tests use a canvas that records rectangles, vertices, clips and texts in lists, which
 * are then measured. A shape goes through the current transform and then the view to reach device
 * pixels. Where a test sets no view, the numbers can be compared with layout units directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RecordingCanvas.h"
#include "engine/base/CanvasFrame.h"

using namespace eng;

namespace {
// Bounding box of every vertex the canvas produced.
Rect Bounds(const std::vector<Vertex>& v) {
    // The box starts inside out so that the first vertex sets all four edges. An empty list would
    // give a negative size, so callers assert that there are vertices first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.pos.x), x1 = std::max(x1, p.pos.x);
        y0 = std::min(y0, p.pos.y), y1 = std::max(y1, p.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

TEST(CanvasFrame, FitsTheCanvasAndLetterboxes) {
    struct Case {
        const char* label;
        Vec2 device;
        float scale;
        Rect canvas;  // device rect of the canvas
    } cases[] = {
        {"exact", {720, 1280}, 1, {0, 0, 720, 1280}},
        {"half size", {360, 640}, 0.5f, {0, 0, 360, 640}},
        {"wide window: bars left and right", {1440, 1280}, 1, {360, 0, 720, 1280}},
        {"tall window: bars top and bottom", {720, 1600}, 1, {0, 160, 720, 1280}},
        {"minimised window", {0, 0}, 1.f / 1280, {0.5f - 720.f / 2560, 0, 720.f / 1280, 1}},
    };
    // The smaller of the two ratios decides. A 1440 by 1280 window allows 2 across but 1 down, so
    // the scale is 1 and (1440 - 720) / 2 = 360 is left on each side. A window of no size is
    // treated as 1 by 1, which keeps the scale above zero.
    for (const Case& c : cases) {
        CanvasFrame f = CanvasFrame::Fit(c.device);
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.label;
        Rect r = f.CanvasDeviceRect();
        EXPECT_NEAR(r.x, c.canvas.x, 1e-3) << c.label;
        EXPECT_NEAR(r.y, c.canvas.y, 1e-3) << c.label;
        EXPECT_NEAR(r.w, c.canvas.w, 1e-3) << c.label;
    }
    // Screen pixels count from the bottom-left; layout from the centre, y up.
    CanvasFrame f = CanvasFrame::Fit({1440, 1280});
    EXPECT_EQ(f.ScreenToLayout({360, 0}), Vec2(-360, -640));
    EXPECT_EQ(f.ScreenToLayout({1080, 1280}), Vec2(360, 640));
    // The centre of this window is (720, 640), so (100, 200) becomes (820, 840).
    EXPECT_EQ(f.LayoutToScreen({100, 200}), Vec2(820, 840));
    // Device y runs down, so the top edge of the layout, y 640, lands on 0.
    EXPECT_EQ(f.LayoutToDevice().Apply({0, 640}), Vec2(720, 0));
}

TEST(CanvasFrame, WindowIsTheLargestPhoneShapeTheScreenHolds) {
    struct Case {
        const char* label;
        Vec2 usable, window;
    } cases[] = {
        {"1366 x 768 laptop, panel 32: height decides", {1366, 736}, {382, 680}},
        {"4K screen: the window grows with the points", {3840, 2120}, {1161, 2064}},
        {"narrow tall area: width decides", {600, 1900}, {584, 1038}},
        {"unknown area", {0, 0}, {450, 800}},
        {"tiny screen: never below the smallest", {300, 300}, {270, 480}},
    };
    for (const Case& c : cases) {
        // In the laptop row the height is 736 - 56 = 680, and 680 * 720 / 1280 = 382.5 is cut to
        // 382. In the narrow row the width is 600 - 16 = 584, which gives a height of 1038.
        const Vec2 w = PortraitWindowSize(c.usable);
        EXPECT_EQ(w, c.window) << c.label;
        // The unknown and the tiny area are left out, because their fixed sizes are larger than
        // the area given.
        if (c.usable.x > 400) {
            EXPECT_LE(w.x, c.usable.x) << c.label;
            EXPECT_LE(w.y, c.usable.y) << c.label;
            EXPECT_NEAR(w.x / w.y, 720.f / 1280, 0.005f) << c.label;
        }
    }
}

TEST(Canvas, PlainRectanglesGoThroughTheViewToDevicePixels) {
    RecordingCanvas c;
    c.SetView(CanvasFrame::Fit({360, 640}).LayoutToDevice());
    c.SetTransform(Affine2::Translate({100, 100}));
    c.FillRect({-50, -50, 100, 100}, Rgb(0xFF0000));
    ASSERT_EQ(c.rects.size(), 1u);
    // layout (50..150, 50..150) -> device x 205..255, y 245..295 (y down)
    EXPECT_EQ(c.rects[0].device, (Rect{205, 245, 50, 50}));
    // A rotated frame makes triangles instead, within the rotated square's extent.
    c.SetTransform(Affine2::Rotate(45));
    c.FillRect({-50, -50, 100, 100}, Rgb(0xFF0000));
    ASSERT_FALSE(c.vertices.empty());
    Rect b = Bounds(c.vertices);
    EXPECT_NEAR(b.w, 100 * 0.5f * std::sqrt(2.f) + 1, 0.5);  // diagonal at half scale + the feather
}

TEST(Canvas, GlobalAlphaFadesAndZeroAlphaDrawsNothing) {
    RecordingCanvas c;
    c.SetAlpha(0.5f);
    c.FillRect({0, 0, 10, 10}, Rgb(0x00FF00));
    c.FillCircle({0, 0}, 10, Rgb(0x00FF00, 200));
    ASSERT_EQ(c.rects.size(), 1u);
    // Half of 255 is 127.5, which is rounded up.
    EXPECT_EQ(c.rects[0].color.a, 128);
    uint8_t maxA = 0;
    for (const Vertex& v : c.vertices) maxA = std::max(maxA, v.color.a);
    // The maximum is taken because vertices on the feathered edge are fainter. The colour's own
    // alpha counts too: 200 * 0.5 = 100.
    EXPECT_EQ(maxA, 100);
    c.Clear();
    c.SetAlpha(0);
    c.FillRect({0, 0, 10, 10}, Rgb(0));
    c.FillRoundedRect({0, 0, 10, 10}, Corners::All(3), Rgb(0));
    c.DrawText("x", Vec2{0, 0}, {});
    EXPECT_TRUE(c.rects.empty() && c.vertices.empty() && c.texts.empty());
}

TEST(Canvas, ShapesStayInsideTheirBoxPlusTheFeather) {
    RecordingCanvas c;
    struct Case {
        const char* label;
        std::function<void()> draw;
        Rect expect;
    } cases[] = {
        {"rounded rect",
         [&] {
             c.FillRoundedRect({0, 0, 200, 100}, Corners::All(30), Rgb(1));
         },
         {0, 0, 200, 100}},
        {"radius larger than the box is clamped",
         [&] {
             c.FillRoundedRect({0, 0, 40, 20}, Corners::All(500), Rgb(1));
         },
         {0, 0, 40, 20}},
        {"gradient",
         [&] {
             c.FillGradient({10, 10, 50, 50}, Rgb(1), Rgb(2), GradientDir::Horizontal);
         },
         {10, 10, 50, 50}},
        {"circle",
         [&] {
             c.FillCircle({0, 0}, 50, Rgb(1));
         },
         {-50, -50, 100, 100}},
        {"ring",
         [&] {
             // The stroke lies half on each side of the radius, so the outer edge is at 50 + 10 /
             // 2 = 55.
             c.StrokeCircle({0, 0}, 50, 10, Rgb(1));
         },
         {-55, -55, 110, 110}},
        {"concave polygon",
         [&] {
             std::vector<Vec2> l = {{0, 0}, {100, 0}, {100, 100}, {50, 30}, {0, 100}};
             c.FillPolygon(l, Rgb(1));
         },
         {0, 0, 100, 100}},
    };
    for (const Case& k : cases) {
        c.Clear();
        k.draw();
        ASSERT_FALSE(c.vertices.empty()) << k.label;
        Rect b = Bounds(c.vertices);
        // The feather may add up to one unit on each side, so a position may be off by 1 and a
        // size by 2, plus a little for rounding.
        EXPECT_NEAR(b.x, k.expect.x, 1.01) << k.label;
        EXPECT_NEAR(b.y, k.expect.y, 1.01) << k.label;
        EXPECT_NEAR(b.w, k.expect.w, 2.01) << k.label;
        EXPECT_NEAR(b.h, k.expect.h, 2.01) << k.label;
        // Vertices come in threes, one triangle each, so a remainder would mean a broken triangle.
        EXPECT_EQ(c.vertices.size() % 3, 0u) << k.label;
    }
}

TEST(Canvas, GradientRunsFromTopToBottom) {
    RecordingCanvas c;
    c.FillGradient({0, 0, 100, 100}, Rgb(0xFF0000), Rgb(0x0000FF), GradientDir::Vertical);
    // With no view set, device y is layout y: the top edge is y 100.
    int top = 0, bottom = 0;
    for (const Vertex& v : c.vertices) {
        if (v.color.a < 255) continue;  // feather
        if (v.pos.y > 99) {
            EXPECT_GT(v.color.r, 240);
            ++top;
        }
        if (v.pos.y < 1) {
            EXPECT_GT(v.color.b, 240);
            ++bottom;
        }
    }
    // The counters prove that the loop met vertices at both edges; without them the colour checks
    // could pass by never running.
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
}

TEST(Canvas, ClipsIntersectAndUnwind) {
    RecordingCanvas c;
    c.PushClip({0, 0, 100, 100});
    c.PushClip({50, -50, 100, 100});
    c.PopClip();
    c.PopClip();
    // Each push and each pop records the clip then in force, so two of each give four entries.
    ASSERT_EQ(c.clips.size(), 4u);
    EXPECT_EQ(c.clips[0], (Rect{0, 0, 100, 100}));
    // Across, 50 to 150 meets 0 to 100 in 50 to 100; upward, -50 to 50 meets it in 0 to 50.
    EXPECT_EQ(c.clips[1], (Rect{50, 0, 50, 50}));  // the overlap only
    EXPECT_EQ(c.clips[2], c.clips[0]);
    EXPECT_EQ(c.clips[3].w, -1);  // lifted
    c.PopClip();                  // one too many does no harm
}

TEST(Canvas, TextIsPlacedAtItsBaselineAndAlignedInABox) {
    RecordingCanvas c;
    c.DrawText("abcd", Rect{0, 0, 100, 40}, {20, Color::White(), false}, TextAlign::Right,
               TextVAlign::Middle);
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0].px, 20);
    // The recorder measures "abcd" at size 20 as 40 wide, so flush right in a box of 100 it starts
    // at 60.
    EXPECT_FLOAT_EQ(c.texts[0].topLeft.x, 60);
    // baseline at 20 + (4 - 16) / 2 = 14, the run's top 16 above it
    EXPECT_FLOAT_EQ(c.texts[0].topLeft.y, 30);
    // Scaled frames render at the scaled pixel size.
    c.SetTransform(Affine2::Scale({2, 2}));
    c.DrawText("x", Vec2{0, 0}, {20, Color::White(), false});
    EXPECT_EQ(c.texts.back().px, 40);
    // The frame is still scaled by 2 here, but the width comes back as 40, not 80, so layout code
    // need not undo the scale.
    EXPECT_FLOAT_EQ(c.TextWidth("abcd", 20), 40);  // measured in local units
}

TEST(Canvas, ACollapsedOrBrokenFrameDrawsNothingAndDoesNotCrash) {
    RecordingCanvas c;
    // The three factors stand for a collapsed frame, one that is not a number and one too large to
    // draw.
    for (float k : {0.f, std::nanf(""), 1e20f}) {
        c.Clear();
        c.SetTransform(Affine2::Scale({k, k}));
        c.FillRoundedRect({0, 0, 10, 10}, Corners::All(3), Rgb(1));
        c.FillCircle({0, 0}, 5, Rgb(1));
        c.StrokeCircle({0, 0}, 5, 1, Rgb(1));
        c.DrawText("abc", Vec2{0, 0}, {});
        EXPECT_TRUE(c.texts.empty()) << k;
        // A comparison with NaN is false, so this rejects a NaN width as well as a negative one.
        EXPECT_GE(c.TextWidth("abc", 20), 0) << k;
    }
}
