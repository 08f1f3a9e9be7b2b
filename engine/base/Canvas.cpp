/*
 * Turns shapes, strokes, text and clips given in local units into device-pixel triangles, text
 * quads and clip boxes for a backend. Fills and strokes fade the colour by the current alpha, map
 * their points through Full() and end in FillOutlineDevice or StrokeDevice, which add a
 * transparent rim for smooth edges; axis-aligned plain rectangles skip that. View, transform,
 * alpha and clip stack are shared state, to be set before the draw call they should affect.
 * DrawCached wraps a whole drawing and shows a recorded picture of it where it can.
 */
#include "engine/base/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/LayerCache.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec2 Normalized(Vec2 v) {
    float m = v.Magnitude();
    return m > 1e-6f ? v / m : Vec2{0, 0};
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Half the sum of the cross products of neighbouring points. The sign tells the winding: (0,0),
// (1,0), (1,1), (0,1) gives +1, and the same points in reverse give -1.
float SignedArea(std::span<const Vec2> p) {
    float s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) s += Cross(p[i], p[(i + 1) % n]);
    return s / 2;
}

// The offset direction at vertex i of a path: the mean of the two edge normals,
// lengthened so that offset edges stay parallel (a miter), within a limit so
// sharp spikes do not shoot out.
Vec2 MiterAt(Vec2 nPrev, Vec2 nNext) {
    // For a right angle with normals (1,0) and (0,1), d is 1 and the result is (1,1): longer than
    // 1, so that both offset edges keep their full distance. When the path doubles back, d nears 0
    // and the division would blow up, so one normal is used alone.
    Vec2 m = nPrev + nNext;
    float d = 1 + Dot(nPrev, nNext);
    if (d < 1e-3f) return nNext;
    m = m / d;
    float len = m.Magnitude();
    return len > 3.f ? m * (3.f / len) : m;
}

// Removes points that repeat their predecessor (they have no edge normal).
void Dedupe(std::vector<Vec2>& p, bool closed) {
    std::vector<Vec2> out;
    out.reserve(p.size());
    for (Vec2 q : p)
        if (out.empty() || Vec2::Distance(out.back(), q) > 1e-3f) out.push_back(q);
    // On a closed path the last point is also the predecessor of the first.
    if (closed && out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= 1e-3f) out.pop_back();
    p.swap(out);
}

// Segments for an arc of `turn` radians so that the chords stray at most a
// quarter pixel from the true curve.
int ArcSegments(float deviceRadius, float turn, int lo, int hi) {
    if (!(deviceRadius > 0.25f)) return lo;  // also NaN
    // A chord over the angle step strays r * (1 - cos(step / 2)) from its arc; this solves that
    // for a quarter pixel. At radius 10 the step is about 0.45 rad, so a quarter turn needs 3.5,
    // rounded up to 4 segments.
    float step = 2 * std::acos(1 - 0.25f / deviceRadius);
    return std::clamp(static_cast<int>(std::ceil(turn / step)), lo, hi);
}

// Triangulates a simple polygon by ear clipping (counter-clockwise input).
void EarClip(std::span<const Vec2> p, int base, std::vector<int>& out) {
    std::vector<int> v(p.size());
    for (size_t i = 0; i < p.size(); ++i) v[i] = static_cast<int>(i);
    size_t guard = 0;
    // The guard bounds the number of passes; each useful pass removes one vertex, and the last
    // three form the final triangle.
    while (v.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            int a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            if (Cross(p[b] - p[a], p[c] - p[b]) <= 0) continue;  // reflex corner
            bool inside = false;
            for (int k : v) {
                if (k == a || k == b || k == c) continue;
                // The tests include zero, so a vertex lying exactly on the candidate's border also
                // blocks the ear.
                if (Cross(p[b] - p[a], p[k] - p[a]) >= 0 && Cross(p[c] - p[b], p[k] - p[b]) >= 0 &&
                    Cross(p[a] - p[c], p[k] - p[c]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {base + a, base + b, base + c});
            v.erase(v.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple after all: give up on the remainder
    }
    if (v.size() == 3) out.insert(out.end(), {base + v[0], base + v[1], base + v[2]});
}

}  // namespace

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Adding 0.5 before the cast rounds instead of truncating: a quarter of the way from 10 to 20
    // is 12.5 and becomes 13.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void Canvas::SetView(const Affine2& layoutToDevice) {
    view_ = layoutToDevice;
}
void Canvas::SetTransform(const Affine2& localToLayout) {
    local_ = localToLayout;
}

// The clip is the box around the four transformed corners, so a rotated rectangle clips to its
// bounds, not its own shape. It is stored already cut by the clip below it: 80..150 pushed inside
// 0..100 is kept as 80..100. Boxes that do not meet get size zero.
void Canvas::PushClip(Rect r) {
    Affine2 f = Full();
    Vec2 c[4] = {f.Apply({r.x, r.y}), f.Apply({r.Right(), r.y}), f.Apply({r.Right(), r.Top()}),
                 f.Apply({r.x, r.Top()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.Right()), y1 = std::min(y1, o.Top());
    }
    clips_.push_back({x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
    ApplyClip();
}

void Canvas::PopClip() {
    // A pop on an empty stack changes nothing but still sends the no-clip state to the backend.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Canvas::ApplyClip() {
    SetClipDevice(clips_.empty() ? nullptr : &clips_.back());
}

void Canvas::FillRectDevice(float x, float y, float w, float h, Color c) {
    Vertex v[4] = {{{x, y}, c, {}}, {{x + w, y}, c, {}}, {{x + w, y + h}, c, {}}, {{x, y + h}, c, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTrianglesDevice(v, idx);
}

void Canvas::FillRect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    c = Fade(c, alpha_);
    if (c.a == 0) return;
    Affine2 f = Full();
    if (f.AxisAligned()) {
        // A negative scale, such as a view that flips y, swaps the corners, hence min and fabs.
        Vec2 p = f.Apply({r.x, r.y}), q = f.Apply({r.Right(), r.Top()});
        FillRectDevice(std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y), c);
        return;
    }
    Vec2 o[4] = {f.Apply({r.x, r.y}), f.Apply({r.Right(), r.y}), f.Apply({r.Right(), r.Top()}),
                 f.Apply({r.x, r.Top()})};
    Color cs[4] = {c, c, c, c};
    FillOutlineDevice(o, cs, true);
}

void Canvas::RoundedOutline(Rect r, Corners k, std::vector<Vec2>& out) const {
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap: a 100 by 40
    // box asked for 30 gets 20.
    float lim = std::min(r.w, r.h) / 2;
    float rad[4] = {std::clamp(k.topRight, 0.f, lim), std::clamp(k.topLeft, 0.f, lim),
                    std::clamp(k.bottomLeft, 0.f, lim), std::clamp(k.bottomRight, 0.f, lim)};
    Vec2 centre[4] = {{r.Right() - rad[0], r.Top() - rad[0]},
                      {r.x + rad[1], r.Top() - rad[1]},
                      {r.x + rad[2], r.y + rad[2]},
                      {r.Right() - rad[3], r.y + rad[3]}};
    float scale = DeviceScale();
    out.clear();
    for (int q = 0; q < 4; ++q) {
        if (rad[q] <= 0) {
            out.push_back(centre[q]);
            continue;
        }
        int n = ArcSegments(rad[q] * scale, kPi / 2, 2, 24);
        for (int i = 0; i <= n; ++i) {
            // Corner q sweeps from q * 90 to q * 90 + 90 degrees, so the centres above must stay
            // in the order top right, top left, bottom left, bottom right. Together the arcs run
            // once around the box.
            float a = (q * 90.f + 90.f * i / n) * kPi / 180.f;
            out.push_back({centre[q].x + rad[q] * std::cos(a), centre[q].y + rad[q] * std::sin(a)});
        }
    }
}

void Canvas::FillRoundedRect(Rect r, Corners radius, Color c) {
    if (radius.topLeft <= 0 && radius.topRight <= 0 && radius.bottomLeft <= 0 && radius.bottomRight <= 0) {
        FillRect(r, c);
        return;
    }
    // Colour goes on unfaded, because FillGradient applies the alpha; fading here too would apply
    // it twice.
    FillGradient(r, c, c, GradientDir::Vertical, radius);
}

void Canvas::FillGradient(Rect r, Color from, Color to, GradientDir dir, Corners radius) {
    if (r.w <= 0 || r.h <= 0) return;
    from = Fade(from, alpha_), to = Fade(to, alpha_);
    if (from.a == 0 && to.a == 0) return;
    std::vector<Vec2> local;
    RoundedOutline(r, radius, local);
    // When a radius is half a side, one arc ends where the next begins, and the repeated point
    // would have no edge normal.
    Dedupe(local, true);
    Affine2 f = Full();
    std::vector<Vec2> dev(local.size());
    std::vector<Color> cs(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        dev[i] = f.Apply(local[i]);
        // Vertical runs from the top edge (0) to the bottom edge (1), horizontal from left to
        // right. Colours are set at outline points only and blended across the triangles.
        float t = dir == GradientDir::Vertical ? (r.Top() - local[i].y) / r.h : (local[i].x - r.x) / r.w;
        cs[i] = Mix(from, to, t);
    }
    FillOutlineDevice(dev, cs, true);
}

void Canvas::StrokeRoundedRect(Rect r, Corners radius, float width, Color c) {
    if (r.w <= 0 || r.h <= 0 || width <= 0) return;
    std::vector<Vec2> local;
    RoundedOutline(r.Inset(width / 2), radius, local);
    Polyline(local, width, c, true);
}

void Canvas::FillCircle(Vec2 centre, float radius, Color c) {
    if (radius <= 0) return;
    c = Fade(c, alpha_);
    if (c.a == 0) return;
    Affine2 f = Full();
    int n = ArcSegments(radius * DeviceScale(), 2 * kPi, 8, 120);
    std::vector<Vec2> dev(n);
    // The loop stops short of the full turn, since the closed outline joins the last point to the
    // first itself.
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        dev[i] = f.Apply({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    std::vector<Color> cs(n, c);
    FillOutlineDevice(dev, cs, true);
}

void Canvas::StrokeCircle(Vec2 centre, float radius, float width, Color c) {
    if (radius <= 0 || width <= 0) return;
    int n = ArcSegments(radius * DeviceScale(), 2 * kPi, 8, 120);
    std::vector<Vec2> pts(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        pts[i] = {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    Polyline(pts, width, c, true);
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 p[2] = {a, b};
    Polyline(p, width, c, false);
}

void Canvas::Polyline(std::span<const Vec2> points, float width, Color c, bool closed) {
    if (points.size() < 2 || width <= 0) return;
    c = Fade(c, alpha_);
    if (c.a == 0) return;
    Affine2 f = Full();
    std::vector<Vec2> dev(points.size());
    for (size_t i = 0; i < points.size(); ++i) dev[i] = f.Apply(points[i]);
    // Points are mapped by the full transform but the width by the single factor DeviceScale(), so
    // a stroke has the same thickness in all directions even under uneven scaling.
    StrokeDevice(dev, width * DeviceScale(), c, closed);
}

void Canvas::FillPolygon(std::span<const Vec2> points, Color c) {
    if (points.size() < 3) return;
    c = Fade(c, alpha_);
    if (c.a == 0) return;
    Affine2 f = Full();
    std::vector<Vec2> dev(points.size());
    for (size_t i = 0; i < points.size(); ++i) dev[i] = f.Apply(points[i]);
    Dedupe(dev, true);
    if (dev.size() < 3) return;
    bool convex = true;
    float sign = 0;
    for (size_t i = 0, n = dev.size(); i < n && convex; ++i) {
        // The cross product of two successive edges gives the turn at their shared point. Nearly
        // straight points are ignored; the first real turn sets the sign, and one turn the other
        // way sends the shape to ear clipping.
        float z = Cross(dev[(i + 1) % n] - dev[i], dev[(i + 2) % n] - dev[(i + 1) % n]);
        if (std::fabs(z) < 1e-6f) continue;
        if (sign == 0)
            sign = z;
        else if ((z > 0) != (sign > 0))
            convex = false;
    }
    std::vector<Color> cs(dev.size(), c);
    FillOutlineDevice(dev, cs, convex);
}

// Fills an outline with one colour per point. Unless the backend takes the convex shape, each
// point becomes an inner and an outer vertex half a pixel either side of the true edge, and the
// band between them fades from the fill colour to transparent.
void Canvas::FillOutlineDevice(std::span<const Vec2> outlineIn, std::span<const Color> colorsIn,
                               bool convex) {
    size_t n = outlineIn.size();
    if (n < 3) return;
    // Work counter-clockwise in the maths sense so the right-hand normal of
    // each edge points outward.
    std::vector<Vec2> p(outlineIn.begin(), outlineIn.end());
    std::vector<Color> col(colorsIn.begin(), colorsIn.end());
    if (SignedArea(p) < 0) {
        // Points and colours are reversed together so that each colour stays with its point.
        std::reverse(p.begin(), p.end());
        std::reverse(col.begin(), col.end());
    }
    if (std::fabs(SignedArea(p)) < 1e-4f) return;
    // A backend that fills convex shapes itself also smooths their edges.
    if (convex && FillConvexDevice(p, col)) return;
    verts_.clear();
    idx_.clear();
    verts_.reserve(2 * n);
    // inner ring 0..n-1, outer (transparent) ring n..2n-1
    std::vector<Vec2> inner(n), outer(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vec2 e0 = Normalized(cur - prev), e1 = Normalized(next - cur);
        Vec2 m = MiterAt({e0.y, -e0.x}, {e1.y, -e1.x});
        inner[i] = cur - m * 0.5f;
        outer[i] = cur + m * 0.5f;
    }
    for (size_t i = 0; i < n; ++i) verts_.push_back({inner[i], col[i], {}});
    for (size_t i = 0; i < n; ++i) verts_.push_back({outer[i], Fade(col[i], 0), {}});
    if (convex) {
        // Zigzag down from the highest vertex: the triangles stack as thin
        // horizontal slabs, which a scanline rasterizer walks in few rows
        // (a fan from one vertex would make every triangle as tall as the shape).
        int N = static_cast<int>(n);
        int top = 0;
        for (int i = 1; i < N; ++i)
            if (inner[i].y < inner[top].y) top = i;
        auto at = [&](int k) { return (top + k) % N; };
        int l = 0, r = N - 1;
        bool left = true;
        // l and r close in on each other from both sides of the start vertex, giving n - 2
        // triangles. For n = 5 they are (0,1,4), (1,3,4) and (1,2,3), counted from top.
        while (r - l >= 2) {
            if (left)
                idx_.insert(idx_.end(), {at(l), at(l + 1), at(r)}), ++l;
            else
                idx_.insert(idx_.end(), {at(l), at(r - 1), at(r)}), --r;
            left = !left;
        }
    } else {
        // Ears are found on the true outline, but the indices address the inner ring, which has
        // the same order and starts at vertex 0.
        EarClip(p, 0, idx_);
    }
    int N = static_cast<int>(n);
    for (int i = 0; i < N; ++i) {
        int j = (i + 1) % N;
        // Edges along the pixel grid need no feather (they are as sharp as a
        // pixel can be), and skipping them spares the rasterizer its longest
        // thin triangles.
        Vec2 d = p[j] - p[i];
        if (std::fabs(d.x) < 1e-3f || std::fabs(d.y) < 1e-3f) continue;
        idx_.insert(idx_.end(), {i, j, N + j, i, N + j, N + i});
    }
    DrawTrianglesDevice(verts_, idx_);
}

// Each path point gets four vertices across the stroke: transparent, solid, solid, transparent.
// Segments join these rows with three bands, the outer two being the soft edges.
void Canvas::StrokeDevice(std::span<const Vec2> pathIn, float width, Color c, bool closed) {
    std::vector<Vec2> p(pathIn.begin(), pathIn.end());
    Dedupe(p, closed);
    size_t n = p.size();
    if (n < 2) return;
    // A hairline thinner than a pixel keeps one pixel of width and loses alpha.
    if (width < 1) {
        c = Fade(c, width);
        width = 1;
    }
    // Width 4 is solid to 1.5 either side of the path and gone at 2.5. At width 1 the solid part
    // shrinks to the path itself, leaving only the two ramps.
    float core = width / 2 - 0.5f, edge = width / 2 + 0.5f;
    verts_.clear();
    idx_.clear();
    Color clear = Fade(c, 0);
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i + 1 == n;
        // An end of an open path has just one edge, which serves as both neighbours, so the stroke
        // is cut square there.
        Vec2 ePrev = (!first || closed) ? Normalized(p[i] - p[(i + n - 1) % n]) : Normalized(p[1] - p[0]);
        Vec2 eNext = (!last || closed) ? Normalized(p[(i + 1) % n] - p[i]) : ePrev;
        if (first && !closed) ePrev = eNext;
        Vec2 m = MiterAt({ePrev.y, -ePrev.x}, {eNext.y, -eNext.x});
        verts_.push_back({p[i] + m * edge, clear, {}});
        verts_.push_back({p[i] + m * core, c, {}});
        verts_.push_back({p[i] - m * core, c, {}});
        verts_.push_back({p[i] - m * edge, clear, {}});
    }
    size_t segs = closed ? n : n - 1;
    for (size_t s = 0; s < segs; ++s) {
        // The modulo matters only for a closed path, whose last segment leads back to the first
        // row.
        int a = static_cast<int>(s * 4), b = static_cast<int>(((s + 1) % n) * 4);
        for (int k = 0; k < 3; ++k)
            idx_.insert(idx_.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    DrawTrianglesDevice(verts_, idx_);
}

int Canvas::PixelSize(float size) const {
    float s = DeviceScale();
    // Written as a negation so that a NaN scale also counts as unusable. The 0 makes DrawText draw
    // nothing.
    if (!(s >= 1e-4f) || !std::isfinite(s)) return 0;  // collapsed, or broken
    return std::clamp(static_cast<int>(std::lround(size * s)), 0, 512);
}

float Canvas::TextWidth(std::string_view utf8, float size, bool bold) {
    if (utf8.empty()) return 0;
    float s = DeviceScale();
    if (!(s >= 1e-4f) || !std::isfinite(s)) s = 1;
    // Text is measured at the whole pixel size it will be drawn in, then scaled back: size 10 at
    // scale 1.25 measures at 13 px, and 65 px of text is 52 units. Unlike PixelSize, a broken
    // scale falls back to 1, so layout still gets a usable number.
    int px = std::clamp(static_cast<int>(std::lround(size * s)), 1, 512);
    return MeasureTextPx(utf8, px, bold) / s;
}

FontMetrics Canvas::Metrics(float size, bool bold) {
    float s = DeviceScale();
    if (!(s >= 1e-4f) || !std::isfinite(s)) s = 1;
    int px = std::clamp(static_cast<int>(std::lround(size * s)), 1, 512);
    FontMetrics m = MetricsPx(px, bold);
    return {m.ascent / s, m.descent / s, m.lineHeight / s};
}

void Canvas::DrawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) {
    int px = PixelSize(style.size);
    Color c = Fade(style.color, alpha_);
    if (utf8.empty() || px < 1 || c.a == 0) return;
    float s = DeviceScale();
    FontMetrics m = MetricsPx(px, style.bold);
    float w = MeasureTextPx(utf8, px, style.bold) / s;
    float top = baseline.y + m.ascent / s, bottom = top - m.lineHeight / s;
    Affine2 f = Full();
    // Corners go top left, top right, bottom right, bottom left in local space, where y points up;
    // the transform then carries any rotation or flip to the backend.
    Vec2 quad[4] = {f.Apply({baseline.x, top}), f.Apply({baseline.x + w, top}),
                    f.Apply({baseline.x + w, bottom}), f.Apply({baseline.x, bottom})};
    DrawTextDevice(utf8, px, style.bold, quad, c);
}

void Canvas::DrawText(std::string_view utf8, Rect box, const TextStyle& style, TextAlign align,
                      TextVAlign valign) {
    if (utf8.empty()) return;
    float w = TextWidth(utf8, style.size, style.bold);
    FontMetrics m = Metrics(style.size, style.bold);
    float x = align == TextAlign::Left    ? box.x
              : align == TextAlign::Right ? box.Right() - w
                                          : box.Center().x - w / 2;
    // The middle case centres ascent and descent together: with the centre at 50, ascent 12 and
    // descent 4 the baseline is 46 and the text spans 42 to 58.
    float y = valign == TextVAlign::Top      ? box.Top() - m.ascent
              : valign == TextVAlign::Bottom ? box.y + m.descent
                                             : box.Center().y + (m.descent - m.ascent) / 2;
    DrawText(utf8, Vec2{x, y}, style);
}

// The first call for new content draws directly. A second call with the same key records the
// picture, and later ones just show it, so content that changes on every call is never recorded.
// The callback may run twice in one call, once into the recording and once directly, so it must be
// repeatable.
void Canvas::DrawCached(LayerCache& cache, uint64_t contentKey, const std::function<void()>& draw) {
    const LayerCache::Key key{Full(), alpha_, DeviceSize(), contentKey};
    if (cache.key == key) {
        if (cache.valid && BlitLayerDevice(cache, 0, 0)) return;
        if (cache.failed) {
            draw();
            return;
        }
    }
    // Resting means the same key as the previous call; moving means that only the place differs
    // from it.
    const bool resting = cache.seenValid && cache.seen == key;
    const bool moving = !resting && cache.seenValid && cache.seen.SameButPlace(key);
    cache.seen = key;
    cache.seenValid = true;
    if (!resting && cache.key.SameButPlace(key)) {
        // The picture we have, somewhere else.
        const double dx = std::round(double(key.device.tx) - cache.key.device.tx);
        const double dy = std::round(double(key.device.ty) - cache.key.device.ty);
        // The shift is in whole pixels: recorded at 10.2 and now at 14.9 it moves by 5. The limits
        // keep the casts to int in range and also fail for NaN. Once the subject rests, this block
        // is skipped and it is recorded at its exact place.
        if (cache.valid && !cache.cut && std::fabs(dx) < 1e6 && std::fabs(dy) < 1e6 &&
            BlitLayerDevice(cache, static_cast<int>(dx), static_cast<int>(dy)))
            return;
        // Recording it again while it moves would fail, or cut it, again.
        if (cache.failed || cache.cut) {
            draw();
            return;
        }
    }
    if (!resting && !moving) {
        draw();
        return;
    }
    // The picture holds the whole subject; the clips in force apply when it is shown.
    const Affine2 local = local_;
    const float alpha = alpha_;
    std::vector<Rect> outer;
    outer.swap(clips_);
    ApplyClip();
    // The old picture is given up before recording starts, so one that cannot begin leaves nothing
    // stale for the final check to show.
    cache.valid = false;
    const bool began = BeginLayerDevice(cache);
    if (began) {
        draw();
        const bool complete = EndLayerDevice();
        cache.key = key;
        ++cache.recordings;
        if (!complete) {
            cache.Clear();  // frees the pixels; `failed` keeps it from trying again
            // The key is set again after Clear so that the failure stays tied to this content and
            // place; the next call with the same key then draws directly.
            cache.key = key;
            cache.failed = true;
        }
    }
    // The callback may have changed clips, transform and alpha, so all three go back before the
    // picture is shown or drawn directly.
    clips_.swap(outer);
    ApplyClip();
    SetTransform(local);
    SetAlpha(alpha);
    if (began && cache.valid && BlitLayerDevice(cache, 0, 0)) return;
    draw();
}

}  // namespace eng
