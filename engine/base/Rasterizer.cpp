/*
 * Draws triangles, convex polygons, rectangles and coverage masks onto 32-bit pixels. The four
 * drawing functions cut the clip to the buffer before a pixel is touched, because the loops index
 * rows without further bounds checks. Triangles are decided by exact integer edge functions at
 * pixel centres, while polygons use float edges and scale alpha by coverage. Opaque colours
 * overwrite the pixel, alpha 0 leaves it as it is and the rest goes through Blender. Nothing is
 * kept between calls, so later shapes blend over earlier ones.
 */
#include "engine/base/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A coordinate of 1.5 pixels is stored as 384, and the centre of pixel 0 is at 128.
constexpr int kSub = 256;  // fixed-point steps per pixel

inline uint32_t Pack(Color c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
}

struct P {
    int64_t x, y;
};

// Twice the signed area of (a, b, p); positive when p is to the right of a->b in
// device space (y down).
inline int64_t Edge(P a, P b, P p) {
    // Coordinates that pass Sane stay within 2.56e8 steps, so a difference is at most 5.12e8 and
    // each product about 2.6e17, which fits 64 bits.
    return (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x);
}

// A shared edge is walked in opposite directions by its two triangles; this
// rule includes it in exactly one of them.
inline bool Owns(P a, P b) {
    // With positive area, a downward edge has the interior at larger x and a leftward one has it
    // below, so the left and top edges own their pixels. Reversing an edge flips the answer.
    return (b.y - a.y) > 0 || ((b.y - a.y) == 0 && (b.x - a.x) < 0);
}

// Source-over with two channels per 32-bit multiply: (R, B) and (A, G) lanes.
struct Blender {
    // Source channels already multiplied by alpha, and the inverse alpha. A lane never exceeds 255
    // * 255 = 65025, so it cannot carry into its neighbour. The source alpha lane starts at 255,
    // which keeps an opaque destination opaque.
    uint32_t srb, sag, ia;
    explicit Blender(Color c)
        : srb(((uint32_t(c.r) << 16) | c.b) * c.a), sag(((255u << 16) | c.g) * c.a), ia(255u - c.a) {}
    uint32_t operator()(uint32_t d) const {
        uint32_t rb = srb + (d & 0x00FF00FF) * ia;
        uint32_t ag = sag + ((d >> 8) & 0x00FF00FF) * ia;
        // Approximates a rounded division by 255 in both lanes at once. Source 200 at alpha 128
        // over 100 gives 25600 + 12700 = 38300; adding 128 and 149 and shifting by 8 gives 150.
        rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        ag = ((ag + 0x00800080 + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        return rb | (ag << 8);
    }
};

// An opaque run is filled without reading the destination. Otherwise one Blender serves the whole
// run, so the source products are computed once.
void Span(uint32_t* row, int n, Color c) {
    if (c.a == 255) {
        std::fill(row, row + n, Pack(c));
    } else if (c.a > 0) {
        Blender blend(c);
        for (int i = 0; i < n; ++i) row[i] = blend(row[i]);
    }
}

// floor and ceil without a libm call (the build targets plain SSE2).
inline int64_t FloorI(double v) {
    // The cast truncates towards zero, so only negative fractions need the correction: -1.5 casts
    // to -1 and becomes -2.
    int64_t i = static_cast<int64_t>(v);
    return i - (v < static_cast<double>(i));
}
inline int64_t CeilI(double v) {
    int64_t i = static_cast<int64_t>(v);
    return i + (v > static_cast<double>(i));
}
inline int64_t Fix(float v) {
    float s = v * kSub;
    return static_cast<int64_t>(s >= 0 ? s + 0.5f : s - 0.5f);
}

// Coordinates beyond a million pixels (or not numbers at all, from a node
// scaled by NaN) would overflow the fixed-point maths: such shapes are skipped.
inline bool Sane(Vec2 p) {
    // A comparison with NaN is false, so writing the tests as less-than rejects NaN as well.
    return std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f;
}

inline uint8_t Clamp8(float v) {
    // Clamping matters because a polygon's edge pixels evaluate the colour plane at centres that
    // can lie outside the shape, where it may leave 0..255.
    return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : v + 0.5f);
}

// Solves, for each row, the run of pixels where all three edge functions are non-negative, then
// colours that run. The clip must already lie inside the buffer.
void Triangle(PixelBuffer& dst, PixelClip clip, const Vertex& va, const Vertex& vb, const Vertex& vc) {
    if (!Sane(va.pos) || !Sane(vb.pos) || !Sane(vc.pos)) return;
    P a{Fix(va.pos.x), Fix(va.pos.y)}, b{Fix(vb.pos.x), Fix(vb.pos.y)}, c{Fix(vc.pos.x), Fix(vc.pos.y)};
    const Vertex *A = &va, *B = &vb, *C = &vc;
    int64_t area = Edge(a, b, c);
    if (area == 0) return;
    // Swapping two corners makes the area positive, so inside means non-negative for all three
    // edges. The vertex pointers swap too, or the colours would land on the wrong corners.
    if (area < 0) {
        std::swap(b, c);
        std::swap(B, C);
        area = -area;
    }
    // Floor and ceiling to whole pixels, also below zero: 300 steps give 1 and 2, -1 step gives -1
    // and 0. The box may be slightly too wide; the row ranges trim it.
    auto lo = [](int64_t v) { return static_cast<int>(v >= 0 ? v / kSub : -((-v + kSub - 1) / kSub)); };
    auto hi = [](int64_t v) { return static_cast<int>(v >= 0 ? (v + kSub - 1) / kSub : -((-v) / kSub)); };
    int minX = std::max<int>(clip.x0, lo(std::min({a.x, b.x, c.x})));
    int maxX = std::min<int>(clip.x1 - 1, hi(std::max({a.x, b.x, c.x})));
    int minY = std::max<int>(clip.y0, lo(std::min({a.y, b.y, c.y})));
    int maxY = std::min<int>(clip.y1 - 1, hi(std::max({a.y, b.y, c.y})));
    if (minX > maxX || minY > maxY) return;

    // Edge k is opposite vertex k: w0 = E(b,c), w1 = E(c,a), w2 = E(a,b).
    P e0a = b, e0b = c, e1a = c, e1b = a, e2a = a, e2b = b;
    // The functions are integers, so -1 changes the outcome only for a centre exactly on the edge:
    // its 0 becomes -1 and fails the test.
    int64_t bias0 = Owns(e0a, e0b) ? 0 : -1, bias1 = Owns(e1a, e1b) ? 0 : -1, bias2 = Owns(e2a, e2b) ? 0 : -1;
    // Per pixel steps of each edge function.
    int64_t dx0 = (e0b.y - e0a.y) * kSub, dy0 = -(e0b.x - e0a.x) * kSub;
    int64_t dx1 = (e1b.y - e1a.y) * kSub, dy1 = -(e1b.x - e1a.x) * kSub;
    int64_t dx2 = (e2b.y - e2a.y) * kSub, dy2 = -(e2b.x - e2a.x) * kSub;
    // Sampling is at pixel centres, hence the half step: column 3 starts at 3 * 256 + 128 = 896.
    P start{int64_t(minX) * kSub + kSub / 2, int64_t(minY) * kSub + kSub / 2};
    int64_t w0r = Edge(e0a, e0b, start) + bias0, w1r = Edge(e1a, e1b, start) + bias1,
            w2r = Edge(e2a, e2b, start) + bias2;

    // Colour as a plane over the pixel grid: value at (minX, minY) and steps.
    float inv = 1.f / static_cast<float>(area);
    float ch[3][4] = {{float(A->color.r), float(A->color.g), float(A->color.b), float(A->color.a)},
                      {float(B->color.r), float(B->color.g), float(B->color.b), float(B->color.a)},
                      {float(C->color.r), float(C->color.g), float(C->color.b), float(C->color.a)}};
    float base[4], stepX[4], stepY[4];
    bool flatX = true;
    for (int k = 0; k < 4; ++k) {
        // Each edge value divided by the area is the weight of the opposite corner. The bias is
        // taken off first because it belongs to coverage only. Weights 1/2, 1/4, 1/4 with reds
        // 200, 100, 0 give 125.
        base[k] =
            (float(w0r - bias0) * ch[0][k] + float(w1r - bias1) * ch[1][k] + float(w2r - bias2) * ch[2][k]) *
            inv;
        stepX[k] = (float(dx0) * ch[0][k] + float(dx1) * ch[1][k] + float(dx2) * ch[2][k]) * inv;
        stepY[k] = (float(dy0) * ch[0][k] + float(dy1) * ch[1][k] + float(dy2) * ch[2][k]) * inv;
        // Under two levels across the whole triangle is invisible; a flat span is much cheaper.
        if (std::fabs(stepX[k]) * (maxX - minX + 1) >= 2.f) flatX = false;
    }

    // Narrows [lo, hi] to the i with w + i*dx >= 0. A reciprocal estimate
    // and one exact correction step replace an integer division per row.
    double r0 = dx0 ? 1.0 / double(dx0) : 0, r1 = dx1 ? 1.0 / double(dx1) : 0,
           r2 = dx2 ? 1.0 / double(dx2) : 0;
    auto range = [](int64_t w, int64_t dx, double rdx, int& lo, int& hi) {
        // A horizontal edge has the same value along the row, so it either leaves the range alone
        // or empties it.
        if (dx == 0) {
            if (w < 0) hi = -1;
            return;
        }
        // For w = -1000 and dx = 256 the estimate 3.9 rounds up to 4, where the value is 24; at 3
        // it is still -232. The loops below test this in integers, so rounding in the reciprocal
        // cannot shift an edge.
        int64_t k = CeilI(-double(w) * rdx);
        if (dx > 0) {
            while (w + k * dx < 0) ++k;
            while (k > 0 && w + (k - 1) * dx >= 0) --k;
            // A nearly horizontal edge may cross the row's line far beyond the range of int, so k
            // is capped before narrowing.
            if (k > lo) lo = static_cast<int>(std::min<int64_t>(k, 1 << 30));
        } else {
            // A falling function bounds the row from above, so the estimate is rounded down
            // instead: w = 1000 and dx = -256 give 3.
            k = FloorI(-double(w) * rdx);
            while (k >= 0 && w + k * dx < 0) --k;
            while (w + (k + 1) * dx >= 0 && k < (1 << 30)) ++k;
            if (k < hi) hi = static_cast<int>(std::max<int64_t>(k, -1));
        }
    };

    int n = maxX - minX + 1;
    for (int y = minY; y <= maxY; ++y) {
        int lo = 0, hi = n - 1;
        range(w0r, dx0, r0, lo, hi);
        range(w1r, dx1, r1, lo, hi);
        range(w2r, dx2, r2, lo, hi);
        if (lo <= hi) {
            // The pitch counts pixels, not bytes, since it is added to a pixel pointer.
            uint32_t* row = dst.pixels + static_cast<size_t>(y) * dst.pitch + minX;
            float cy[4];
            for (int k = 0; k < 4; ++k) cy[k] = base[k] + stepY[k] * (y - minY);
            if (flatX) {
                // The row varies by less than two levels, so the colour of its middle is less than
                // one level off at either end.
                float mid = (lo + hi) * 0.5f;
                Span(row + lo, hi - lo + 1,
                     {Clamp8(cy[0] + stepX[0] * mid), Clamp8(cy[1] + stepX[1] * mid),
                      Clamp8(cy[2] + stepX[2] * mid), Clamp8(cy[3] + stepX[3] * mid)});
            } else {
                float cr = cy[0] + stepX[0] * lo, cg = cy[1] + stepX[1] * lo, cb = cy[2] + stepX[2] * lo,
                      ca = cy[3] + stepX[3] * lo;
                for (int i = lo; i <= hi; ++i) {
                    Color px{Clamp8(cr), Clamp8(cg), Clamp8(cb), Clamp8(ca)};
                    if (px.a == 255)
                        row[i] = Pack(px);
                    else if (px.a > 0)
                        row[i] = Blender(px)(row[i]);
                    cr += stepX[0], cg += stepX[1], cb += stepX[2], ca += stepX[3];
                }
            }
        }
        // Must run for empty rows too, since the next row's values build on these. Integer steps
        // add no drift.
        w0r += dy0, w1r += dy1, w2r += dy2;
    }
}

}  // namespace

// Alpha 0 returns d unchanged and alpha 255 returns the packed source, so neither needs a special
// case.
uint32_t BlendOver(uint32_t d, Color s) {
    return Blender(s)(d);
}

void RasterTriangles(PixelBuffer& dst, PixelClip clip, std::span<const Vertex> v, std::span<const int> idx) {
    clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
    if (!dst.pixels || clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    // Indices left over after the last full triple are ignored: seven indices draw two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        size_t a = static_cast<size_t>(idx[i]), b = static_cast<size_t>(idx[i + 1]),
               c = static_cast<size_t>(idx[i + 2]);
        // A negative index turns into a huge size_t, so one comparison covers both ends. Only the
        // offending triangle is skipped.
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        Triangle(dst, clip, v[a], v[b], v[c]);
    }
}

// Finds where the two sides cross each row, blends the partly covered pixels at both ends and
// fills the middle. The polygon must be convex, as a row gets a single run, and needs one colour
// per vertex.
void RasterConvex(PixelBuffer& dst, PixelClip clip, std::span<const Vec2> p, std::span<const Color> col) {
    size_t n = p.size();
    if (n < 3 || col.size() != n || !dst.pixels) return;
    for (Vec2 q : p)
        if (!Sane(q)) return;
    clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;

    size_t top = 0, bottom = 0;
    float minX = p[0].x, maxX = p[0].x;
    for (size_t i = 1; i < n; ++i) {
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
    }
    if (p[bottom].y - p[top].y <= 0) return;

    // The colour plane from three spread-out vertices (the largest of a few tries).
    size_t ia = 0, ib = n / 3, ic = 2 * n / 3;
    float best = 0;
    // Each try takes vertices about a third of the way round apart: with 12 vertices 0, 4, 8, then
    // 1, 5, 9. A larger area makes the gradient less sensitive to rounding.
    for (size_t s0 = 0; s0 < std::min<size_t>(n, 4); ++s0) {
        size_t a = s0, b = (s0 + n / 3) % n, c = (s0 + 2 * n / 3) % n;
        float area = std::fabs((p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[c].x - p[a].x) * (p[b].y - p[a].y));
        if (area > best) best = area, ia = a, ib = b, ic = c;
    }
    float ch[4][3] = {{float(col[ia].r), float(col[ib].r), float(col[ic].r)},
                      {float(col[ia].g), float(col[ib].g), float(col[ic].g)},
                      {float(col[ia].b), float(col[ib].b), float(col[ic].b)},
                      {float(col[ia].a), float(col[ib].a), float(col[ic].a)}};
    float gx[4] = {0, 0, 0, 0}, gy[4] = {0, 0, 0, 0}, c0[4];
    Vec2 A = p[ia], B = p[ib], C = p[ic];
    float det = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
    for (int k = 0; k < 4; ++k) {
        c0[k] = ch[k][0];
        // Solves the plane through the three colours. Corners (0,0), (10,0), (0,10) with reds 0,
        // 100, 50 give det 100, gx 10 and gy 5. When the corners are almost in line the gradients
        // stay 0 and the first colour fills the shape.
        if (std::fabs(det) > 1e-6f) {
            float d1 = ch[k][1] - ch[k][0], d2 = ch[k][2] - ch[k][0];
            gx[k] = (d1 * (C.y - A.y) - d2 * (B.y - A.y)) / det;
            gy[k] = (d2 * (B.x - A.x) - d1 * (C.x - A.x)) / det;
        }
    }
    bool flatX = true;
    for (int k = 0; k < 4; ++k)
        if (std::fabs(gx[k]) * (maxX - minX) >= 2.f) flatX = false;

    // Walkers go down the two chains from the top vertex; each side has one
    // for the top and one for the bottom of the pixel row, so the row knows
    // how far the edge moves across it.
    struct Walker {
        std::span<const Vec2> p;
        size_t n, cur, next;
        int dir;
        size_t bottom;
        // Returns the chain's x at height y. The walker only moves forward, so y must not decrease
        // between calls on the same one.
        float At(float y) {
            while (p[next].y < y && cur != bottom) {
                cur = next;
                next = (next + n + dir) % n;
            }
            Vec2 a = p[cur], b = p[next];
            float dy = b.y - a.y;
            if (dy <= 1e-6f) return dir > 0 ? b.x : a.x;
            float t = std::clamp((y - a.y) / dy, 0.f, 1.f);
            return a.x + t * (b.x - a.x);
        }
    };
    Walker lt{p, n, top, (top + 1) % n, 1, bottom}, lb = lt;
    Walker rt{p, n, top, (top + n - 1) % n, -1, bottom}, rb = rt;
    float yTop = p[top].y, yBottom = p[bottom].y;
    int y0 = std::max(clip.y0, static_cast<int>(FloorI(yTop)));
    int y1 = std::min(clip.y1, static_cast<int>(CeilI(yBottom)));
    // Coverage of pixel column i by the region right of an edge that runs from
    // e0 to e1 (e0 <= e1) across the row.
    auto rightOf = [](float e0, float e1, int i) {
        // A steep edge is treated as vertical at its mean x: at 3.25 it leaves 0.75 of column 3 to
        // its right.
        if (e1 - e0 < 1.f) return std::clamp(i + 1 - (e0 + e1) * 0.5f, 0.f, 1.f);
        // A shallow edge becomes a ramp read at the pixel centre: from 2 to 6, column 3 gets 1.5 /
        // 4 = 0.375.
        return std::clamp((i + 0.5f - e0) / (e1 - e0), 0.f, 1.f);
    };
    for (int y = y0; y < y1; ++y) {
        // The part of the row's height the polygon spans. A top at 2.25 gives row 2 a share of
        // 0.75, which scales alpha for the whole row.
        float ya = std::max<float>(y, yTop), yb = std::min<float>(y + 1, yBottom);
        float vcov = yb - ya;
        if (vcov <= 0) continue;
        float a0 = lt.At(ya), a1 = lb.At(yb), b0 = rt.At(ya), b1 = rb.At(yb);
        // Which chain is left depends on the winding.
        if (a0 + a1 > b0 + b1) std::swap(a0, b0), std::swap(a1, b1);
        float L0 = std::min(a0, a1), L1 = std::max(a0, a1), R0 = std::min(b0, b1), R1 = std::max(b0, b1);
        int xs = std::max(clip.x0, static_cast<int>(FloorI(L0)));
        int xe = std::min(clip.x1, static_cast<int>(CeilI(R1)));
        if (xs >= xe) continue;
        // Columns that neither edge enters: with L1 = 3.2 and R0 = 9.7 these are 4 to 8.
        int fullLo = static_cast<int>(CeilI(L1)), fullHi = static_cast<int>(FloorI(R0));  // [fullLo, fullHi)
        uint32_t* row = dst.pixels + static_cast<size_t>(y) * dst.pitch;
        float dyA = y + 0.5f - A.y;
        auto colorAt = [&](float x) {
            float dx = x - A.x;
            return Color{Clamp8(c0[0] + gx[0] * dx + gy[0] * dyA), Clamp8(c0[1] + gx[1] * dx + gy[1] * dyA),
                         Clamp8(c0[2] + gx[2] * dx + gy[2] * dyA), Clamp8(c0[3] + gx[3] * dx + gy[3] * dyA)};
        };
        auto edgePixel = [&](int i) {
            float cov = std::min(rightOf(L0, L1, i), 1.f - rightOf(R0, R1, i)) * vcov;
            if (cov <= 0.002f) return;
            Color c = colorAt(i + 0.5f);
            // The colour is not premultiplied, so coverage scales alpha alone.
            c.a = static_cast<uint8_t>(c.a * std::min(cov, 1.f) + 0.5f);
            if (c.a == 255)
                row[i] = Pack(c);
            else if (c.a > 0)
                row[i] = Blender(c)(row[i]);
        };
        // Clamping to the visible columns keeps all three runs inside the clip, even when the full
        // part lies outside it.
        int lo = std::clamp(fullLo, xs, xe), hi = std::clamp(fullHi, xs, xe);
        if (lo >= hi) {  // no fully covered pixel: every pixel is an edge pixel
            for (int i = xs; i < xe; ++i) edgePixel(i);
            continue;
        }
        for (int i = xs; i < lo; ++i) edgePixel(i);
        for (int i = hi; i < xe; ++i) edgePixel(i);
        if (vcov < 0.999f || !flatX) {
            for (int i = lo; i < hi; ++i) {
                Color c = colorAt(i + 0.5f);
                c.a = static_cast<uint8_t>(c.a * vcov + 0.5f);
                if (c.a == 255)
                    row[i] = Pack(c);
                else if (c.a > 0)
                    row[i] = Blender(c)(row[i]);
            }
        } else {
            Span(row + lo, hi - lo, colorAt((lo + hi) * 0.5f));
        }
    }
}

void RasterRect(PixelBuffer& dst, PixelClip clip, float x, float y, float w, float h, Color c) {
    if (!Sane({x, y}) || !Sane({x + w, y + h})) return;
    clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
    // The first column whose centre is at or past x: 2.5 gives 2 and 2.6 gives 3. The right end
    // uses the same formula as an exclusive limit, so rectangles that meet at the same coordinate
    // share no pixel.
    int x0 = std::max(clip.x0, static_cast<int>(std::ceil(x - 0.5f)));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(x + w - 0.5f)));
    int y0 = std::max(clip.y0, static_cast<int>(std::ceil(y - 0.5f)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(y + h - 0.5f)));
    if (!dst.pixels || x0 >= x1 || y0 >= y1 || c.a == 0) return;
    for (int row = y0; row < y1; ++row)
        Span(dst.pixels + static_cast<size_t>(row) * dst.pitch + x0, x1 - x0, c);
}

void RasterMask(PixelBuffer& dst, PixelClip clip, int x, int y, const uint8_t* coverage, int w, int h,
                int stride, Color c) {
    clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
    // In 64 bits: a far-off position must not wrap into the picture.
    const int64_t x0 = std::max<int64_t>(clip.x0, x), x1 = std::min<int64_t>(clip.x1, int64_t(x) + w);
    const int64_t y0 = std::max<int64_t>(clip.y0, y), y1 = std::min<int64_t>(clip.y1, int64_t(y) + h);
    if (!dst.pixels || !coverage || x0 >= x1 || y0 >= y1 || c.a == 0) return;
    const uint32_t solid = Pack(c);
    for (int64_t row = y0; row < y1; ++row) {
        uint32_t* out = dst.pixels + static_cast<size_t>(row) * dst.pitch;
        // Skips the clipped part of the mask: with x = -3 and a clip from 0, reading starts at the
        // fourth byte of the row.
        const uint8_t* cov = coverage + static_cast<size_t>(row - y) * stride + (x0 - x);
        for (int64_t col = x0; col < x1; ++col) {
            const uint32_t k = cov[col - x0];
            if (k == 0) continue;
            if (k == 255 && c.a == 255) {
                out[col] = solid;
                continue;
            }
            Color s = c;
            // Rounded product of coverage and alpha: 128 * 200 gives 25727 / 255 = 100.
            s.a = static_cast<uint8_t>((k * c.a + 127) / 255);
            out[col] = Blender(s)(out[col]);
        }
    }
}

}  // namespace eng
