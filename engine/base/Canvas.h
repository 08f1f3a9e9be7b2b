#pragma once
// eng::Canvas: the drawing interface of the engine. Game and UI code draw shapes
// and text through it; a backend (engine/sdl, engine/headless) turns the
// resulting triangles and text runs into pixels.
//
// Coordinates. Every call takes points in the current local frame, which
// SetTransform maps to layout units (the 720 x 1280 canvas, origin at its
// centre, y up); SetView maps layout units to device pixels (y down, letterbox
// offset and scale applied). The renderer sets both; a hand-drawn picture only
// ever sees its own local frame. A Rect is given by its left-bottom corner
// (x, y) and its size, so "top" is y + h.
//
// The platform-free half lives here: shapes are tessellated into triangles
// (with a one-pixel feathered edge so curves look smooth on the software
// renderer), text is measured and placed, clips are intersected. The backend
// half is the protected virtual block at the end.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Affine2.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {
struct LayerCache;
}

namespace eng {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // left, bottom, width, height

    static constexpr Rect Centered(Vec2 c, Vec2 size) {
        return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }
    constexpr float Right() const { return x + w; }
    constexpr float Top() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Rect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Corner radii of a rounded rectangle, in local units; each is clamped to half
// the shorter side when drawn.
struct Corners {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static constexpr Corners All(float r) { return {r, r, r, r}; }
    static constexpr Corners Top(float r) { return {r, r, 0, 0}; }
    static constexpr Corners Bottom(float r) { return {0, 0, r, r}; }
};

enum class GradientDir { Vertical /* from = top */, Horizontal /* from = left */ };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // font size in local units (the line's em height)
    Color color{255, 255, 255, 255};
    bool bold = false;
};

// Vertical font measures for one size, in local units. descent is positive.
struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;
};

// One vertex in device pixels; the layout matches SDL_Vertex so the SDL backend
// can hand a batch over without copying.
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

// Multiplies a colour's alpha by k (0..1).
constexpr Color Fade(Color c, float k) {
    float a = c.a * (k < 0 ? 0 : k > 1 ? 1 : k);
    return {c.r, c.g, c.b, static_cast<uint8_t>(a + 0.5f)};
}
// Linear blend of two colours, t in 0..1.
Color Mix(Color a, Color b, float t);
// 0xRRGGBB (opaque) or with an explicit alpha.
constexpr Color Rgb(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
            alpha};
}

class Canvas {
public:
    virtual ~Canvas() = default;

    // --- frame and state -------------------------------------------------
    void SetView(const Affine2& layoutToDevice);
    const Affine2& View() const { return view_; }
    void SetTransform(const Affine2& localToLayout);
    const Affine2& Transform() const { return local_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    float Alpha() const { return alpha_; }
    // Clips later drawing to r (local units; a rotated frame clips to its
    // bounding box), intersected with the clip already in force. Every
    // PushClip needs its PopClip.
    void PushClip(Rect r);
    void PopClip();
    // Device-pixel size of the drawable area (the whole window, bars included).
    virtual Vec2 DeviceSize() const = 0;

    // --- shapes -----------------------------------------------------------
    void FillRect(Rect r, Color c);
    void FillRoundedRect(Rect r, Corners radius, Color c);
    void FillGradient(Rect r, Color from, Color to, GradientDir dir, Corners radius = {});
    void StrokeRoundedRect(Rect r, Corners radius, float width, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    void StrokeCircle(Vec2 centre, float radius, float width, Color c);  // a ring
    void Line(Vec2 a, Vec2 b, float width, Color c);
    void Polyline(std::span<const Vec2> points, float width, Color c, bool closed = false);
    // A simple polygon (convex or not, no self-crossing), either winding.
    void FillPolygon(std::span<const Vec2> points, Color c);

    // --- text -------------------------------------------------------------
    // One line of UTF-8 text with its baseline starting at `baseline`.
    void DrawText(std::string_view utf8, Vec2 baseline, const TextStyle& style);
    // One line placed in a box by the two alignments.
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style, TextAlign align,
                  TextVAlign valign = TextVAlign::Middle);
    float TextWidth(std::string_view utf8, float size, bool bold = false);
    FontMetrics Metrics(float size, bool bold = false);

    // --- cached pictures ---------------------------------------------------
    // Shows what `draw` draws through an offscreen picture: drawn once into
    // `cache`, then copied onto the screen while the key stays the same. The
    // key is the current transform and alpha, the device size and
    // `contentKey`, which the caller changes whenever the picture would look
    // different. `draw` sets up its own transforms and alpha and must leave
    // the clip stack as it found it. A picture is recorded only once its key
    // has held for a frame, so something that changes every frame is simply
    // drawn and costs nothing extra; and it is drawn directly when the
    // backend keeps no pictures or the picture holds something the backend
    // can draw on the screen only (turned text).
    //
    // A subject that only moves (a scrolled list, a dragged block) counts as
    // holding: it is recorded on its second frame and then shown shifted to
    // the nearest whole pixel, as text is placed; the frame after it comes to
    // rest it is recorded again where it stopped. A picture that lay partly
    // off the device is not shifted (the part off it was never recorded).
    void DrawCached(LayerCache& cache, uint64_t contentKey, const std::function<void()>& draw);

protected:
    // --- backend ----------------------------------------------------------
    // Triangles in device pixels, colours already faded by the global alpha.
    virtual void DrawTrianglesDevice(std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // An opaque or translucent axis-aligned rectangle in device pixels; the
    // default makes two triangles, a backend may have a faster path.
    virtual void FillRectDevice(float x, float y, float w, float h, Color c);
    // A convex outline (device pixels, per-vertex colours linear across it).
    // A backend that fills such polygons faster than their triangles, with
    // smooth edges of its own, does so and returns true; the default returns
    // false and the canvas sends triangles with a feathered rim.
    virtual bool FillConvexDevice(std::span<const Vec2> outline, std::span<const Color> colors) {
        return false;
    }
    // Limits drawing to the device rectangle, or lifts the limit (nullptr).
    virtual void SetClipDevice(const Rect* deviceRect) = 0;
    // Text at an integral pixel size. The quad is the run's box in device
    // pixels (top-left, top-right, bottom-right, bottom-left), MeasureTextPx
    // wide and MetricsPx().lineHeight tall, baseline at ascent from the top.
    virtual float MeasureTextPx(std::string_view utf8, int px, bool bold) = 0;
    virtual FontMetrics MetricsPx(int px, bool bold) = 0;
    virtual void DrawTextDevice(std::string_view utf8, int px, bool bold, const Vec2 quad[4], Color c) = 0;
    // Offscreen pictures. BeginLayerDevice sends all drawing offscreen until
    // EndLayerDevice, which stores what was drawn in `cache`
    // (LayerCache::Capture) and answers whether everything drawn landed in
    // it. BlitLayerDevice composites a recorded picture inside the current
    // clip, shifted by (dx, dy) device pixels. A backend that keeps no
    // pictures returns false and everything is drawn directly.
    virtual bool BeginLayerDevice(LayerCache& cache) { return false; }
    virtual bool EndLayerDevice() { return false; }
    virtual bool BlitLayerDevice(const LayerCache& cache, int dx, int dy) { return false; }

private:
    Affine2 Full() const { return view_ * local_; }
    float DeviceScale() const { return Full().MeanScale(); }
    int PixelSize(float size) const;
    // Fills a convex or simple outline given in device pixels, with a feathered edge.
    void FillOutlineDevice(std::span<const Vec2> outline, std::span<const Color> colors, bool convex);
    void StrokeDevice(std::span<const Vec2> path, float width, Color c, bool closed);
    void RoundedOutline(Rect r, Corners radius, std::vector<Vec2>& out) const;
    void ApplyClip();

    Affine2 view_;
    Affine2 local_;
    float alpha_ = 1;
    std::vector<Rect> clips_;  // device rectangles, each already intersected with the one below
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace eng
