/*
 * Converts 8-bit sRGB colours to linear light and back, and builds on that a simulated view of a
 * colour and a perceptual distance between two. SeenAs multiplies linear RGB by a matrix and
 * encodes the result again. DeltaE goes on from linear RGB to Lab and takes the straight-line
 * distance there.
 */
#include "engine/base/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float ToLinear(uint8_t v) {
    const float c = v / 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToByte(float linear) {
    // The matrices can leave the range: pure green under kProtan gives red 1.053 and pure blue
    // gives -0.205, while the byte cast below needs 0..1.
    const float l = std::clamp(linear, 0.f, 1.f);
    const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(c * 255));
}

using Matrix = float[3][3];
// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtan{{0.152286f, 1.052583f, -0.204868f},
                         {0.114503f, 0.786281f, 0.099216f},
                         {-0.003882f, -0.048116f, 1.051998f}};
constexpr Matrix kDeutan{{0.367322f, 0.860646f, -0.227968f},
                         {0.280085f, 0.672501f, 0.047413f},
                         {-0.011820f, 0.042940f, 0.968881f}};

struct Lab {
    float l, a, b;
};

float LabF(float t) {
    constexpr float d = 6.f / 29;
    // Both branches meet at 6/29; the straight one keeps the slope finite near black, and its 4/29
    // brings l to 0 for black.
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.f / 29;
}

Lab ToLab(Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing by the white point brings white to about 1 on each axis, so greys get a and b near
    // 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

std::string_view ColorVisionName(ColorVision v) {
    switch (v) {
        case ColorVision::Deuteranopia: return "deuteranopia";
        case ColorVision::Protanopia: return "protanopia";
        case ColorVision::Normal: break;
    }
    return "normal";
}

Color SeenAs(Color c, ColorVision vision) {
    if (vision == ColorVision::Normal) return c;
    const Matrix& m = vision == ColorVision::Protanopia ? kProtan : kDeutan;
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {ToByte(out[0]), ToByte(out[1]), ToByte(out[2]), c.a};
}

float DeltaE(Color a, Color b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace eng
