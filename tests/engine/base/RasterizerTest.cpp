#include "engine/base/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace eng;

namespace {
struct Surface {
    std::vector<uint32_t> px;
    PixelBuffer buf;
    explicit Surface(int w = 32, int h = 32)
        : px(static_cast<size_t>(w) * h, 0xFF000000u), buf{px.data(), w, h, w} {}
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * buf.width + x]; }
    int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
    int Count(uint32_t v) const { return static_cast<int>(std::count(px.begin(), px.end(), v)); }
};
const PixelClip kAll{0, 0, 1000, 1000};
}  // namespace

TEST(Rasterizer, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A translucent square split along its diagonal, at fractional positions:
    // a pixel covered twice would be brighter, one missed would stay black.
    Surface s;
    Color c{255, 0, 0, 128};
    Vertex v[4] = {
        {{2.3f, 2.7f}, c, {}}, {{20.6f, 3.1f}, c, {}}, {{21.2f, 19.9f}, c, {}}, {{1.9f, 20.4f}, c, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    RasterTriangles(s.buf, kAll, v, idx);
    uint32_t once = BlendOver(0xFF000000u, c);
    for (int y = 5; y < 18; ++y)
        for (int x = 5; x < 18; ++x) ASSERT_EQ(s.At(x, y), once) << x << "," << y;
    // Winding does not matter, and the clip holds.
    Surface t;
    int rev[6] = {2, 1, 0, 3, 2, 0};
    RasterTriangles(t.buf, {0, 0, 10, 32}, v, rev);
    EXPECT_EQ(t.At(8, 10), once);
    EXPECT_EQ(t.At(12, 10), 0xFF000000u);
}

TEST(Rasterizer, ConvexFillsCoverageAndGradients) {
    struct Case {
        const char* label;
        std::vector<Vec2> poly;
        int x, y;          // a probe pixel
        int redLo, redHi;  // its red level on black, for opaque red
    } cases[] = {
        {"inside", {{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 8, 8, 255, 255},
        {"outside", {{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 13, 8, 0, 0},
        {"a half-covered column", {{4.5f, 4}, {12, 4}, {12, 12}, {4.5f, 12}}, 4, 8, 120, 135},
        {"a half-covered row", {{4, 4.5f}, {12, 4.5f}, {12, 12}, {4, 12}}, 8, 4, 120, 135},
        {"clockwise winding", {{4, 4}, {4, 12}, {12, 12}, {12, 4}}, 8, 8, 255, 255},
        {"a diagonal edge is partly covered", {{4, 4}, {20, 4}, {4, 20}}, 12, 11, 1, 254},
    };
    for (const Case& c : cases) {
        Surface s;
        std::vector<Color> cols(c.poly.size(), Color{255, 0, 0, 255});
        RasterConvex(s.buf, kAll, c.poly, cols);
        int red = s.Red(c.x, c.y);
        EXPECT_GE(red, c.redLo) << c.label;
        EXPECT_LE(red, c.redHi) << c.label;
    }
    // A vertical gradient from red at the top to black at the bottom.
    Surface g;
    std::vector<Vec2> box = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    std::vector<Color> cols = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}};
    RasterConvex(g.buf, kAll, box, cols);
    EXPECT_GT(g.Red(16, 0), 245);
    EXPECT_LT(g.Red(16, 31), 10);
    EXPECT_NEAR(g.Red(3, 16), g.Red(28, 16), 1) << "flat across each row";
    // Clipped away entirely: nothing drawn.
    Surface none;
    RasterConvex(none.buf, {40, 40, 50, 50}, box, cols);
    EXPECT_EQ(none.Count(0xFF000000u), 32 * 32);
}

TEST(Rasterizer, AbsurdCoordinatesAreSkipped) {
    Surface s;
    Color c{255, 0, 0, 255};
    float nan = std::nanf("");
    Vertex v[3] = {{{nan, 0}, c, {}}, {{1e9f, 5}, c, {}}, {{5, 20}, c, {}}};
    int idx[3] = {0, 1, 2};
    RasterTriangles(s.buf, kAll, v, idx);
    std::vector<Vec2> poly = {{0, 0}, {1e12f, 0}, {0, 30}};
    std::vector<Color> cols(3, c);
    RasterConvex(s.buf, kAll, poly, cols);
    RasterRect(s.buf, kAll, nan, 0, 10, 10, c);
    EXPECT_EQ(s.Count(0xFF000000u), 32 * 32);
}

TEST(Rasterizer, MaskBlendsByCoverageInsideTheClip) {
    // A 3 x 2 mask: empty, half and full coverage on each row.
    const uint8_t mask[6] = {0, 128, 255, 0, 128, 255};
    const Color white{255, 255, 255, 255};
    Surface s;
    RasterMask(s.buf, kAll, 4, 6, mask, 3, 2, 3, white);
    EXPECT_EQ(s.At(4, 6), 0xFF000000u);  // no coverage leaves the pixel alone
    EXPECT_EQ(s.At(5, 6), BlendOver(0xFF000000u, {255, 255, 255, 128}));
    EXPECT_EQ(s.At(6, 7), 0xFFFFFFFFu);
    EXPECT_EQ(s.Count(0xFF000000u), 32 * 32 - 4);
    // A translucent colour scales the coverage.
    Surface t;
    RasterMask(t.buf, kAll, 0, 0, mask, 3, 2, 3, {255, 0, 0, 128});
    EXPECT_EQ(t.At(2, 0), BlendOver(0xFF000000u, {255, 0, 0, 128}));
    // Clipped, hanging over every edge, or far away: only pixels inside are touched.
    Surface u;
    RasterMask(u.buf, {6, 0, 32, 32}, 4, 6, mask, 3, 2, 3, white);
    EXPECT_EQ(u.Count(0xFF000000u), 32 * 32 - 2);
    RasterMask(u.buf, kAll, -2, -1, mask, 3, 2, 3, white);
    EXPECT_EQ(u.At(0, 0), 0xFFFFFFFFu);
    RasterMask(u.buf, kAll, 31, 31, mask, 3, 2, 3, white);
    RasterMask(u.buf, kAll, -2000000000, 2000000000, mask, 3, 2, 3, white);
    EXPECT_EQ(u.Count(0xFF000000u), 32 * 32 - 3);
}
