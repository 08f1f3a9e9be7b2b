#pragma once
// Pictures by resource path. The game draws its art in code: each picture
// ("Sprites/icon/soundOn", "Sprites/BG/mode3bg", ...) is a drawing function
// registered under its path, called with the box to fill and the tint.
//
//   eng::Sprites::Register("Sprites/icon/soundOn", {[](eng::Canvas& c, eng::Rect box, eng::Color tint) {
//       c.FillCircle(box.Center(), box.w / 2, eng::Tinted(eng::Rgb(0x4CAF50), tint));
//   }, {96, 96}});

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Canvas.h"
#include "engine/base/ContentKey.h"

namespace eng {

struct SpriteDef {
    std::function<void(Canvas&, Rect box, Color tint)> draw;
    Vec2 naturalSize{100, 100};  // the size a node takes from SetNativeSize
};

// Multiplies a colour by a tint channel by channel (white leaves it as is).
constexpr Color Tinted(Color c, Color tint) {
    auto m = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {m(c.r, tint.r), m(c.g, tint.g), m(c.b, tint.b), m(c.a, tint.a)};
}

// The key of a sprite picture, or of the rounded box drawn without one.
inline uint64_t PictureKey(std::string_view sprite, const Corners& radius) {
    uint64_t h = MixKey(MixKey(0, sprite), radius.topLeft);
    return MixKey(MixKey(MixKey(h, radius.topRight), radius.bottomRight), radius.bottomLeft);
}

namespace Sprites {

// Adds or replaces the picture at path.
void Register(std::string path, SpriteDef def);
// nullptr when nothing is registered there.
const SpriteDef* Find(std::string_view path);
bool Exists(std::string_view path);
// Draws the picture, or logs once per unknown path and draws nothing.
void Draw(std::string_view path, Canvas& canvas, Rect box, Color tint);
// Forgets every picture (tests).
void Clear();

}  // namespace Sprites
}  // namespace eng
