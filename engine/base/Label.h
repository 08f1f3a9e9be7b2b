#pragma once
// eng::Label: text in the label's box. "\n" breaks lines; with `wrap` the
// lines also wrap at the box width (between words, or between any two Chinese
// characters); with `richText` the markup of RichText.h colours and sizes
// stretches of the text. `color` and `fontSize` are the style outside tags.
// The layout is cached and redone only when the text, style, box or drawing
// scale changes.

#include <string>

#include "engine/base/Graphic.h"
#include "engine/base/TextLayout.h"

namespace eng {

class Label : public Graphic {
public:
    explicit Label(std::string name = {}, std::string text = {});

    std::string text;
    float fontSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    // A drop shadow under the glyphs (transparent: none), offset in local units.
    Color shadow = Color::Clear();
    Vec2 shadowOffset{0, -3};

    // The text laid out as Draw would place it (measured through canvas).
    const TextLayoutResult& Layout(Canvas& canvas);
    void Draw(Canvas& canvas) override;
    uint64_t ContentKey() const override;

private:
    struct Key {
        std::string text;
        float fontSize, lineSpacing, scale;
        bool bold, wrap, richText;
        TextAlign align;
        TextVAlign valign;
        Vec2 size;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(Canvas& canvas) const;
    Key key_{};
    bool laidOut_ = false;
    TextLayoutResult layout_;
};

}  // namespace eng
