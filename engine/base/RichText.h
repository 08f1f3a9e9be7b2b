#pragma once
// The label markup: <color=#RRGGBBAA> (or #RRGGBB) ... </color> and
// <size=N> ... </size>, nestable, as the tier-lock messages use it.
// Parsing never fails: a tag that is malformed, unknown or closes nothing is
// kept as literal text, and a tag left open runs to the end of the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Canvas.h"

namespace eng {

// A stretch of text with one style. size is in the label's local units.
struct TextRun {
    std::string text;
    Color color;
    float size = 32;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs; text outside every tag takes `base`.
// Adjacent runs of the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// "#RRGGBBAA" or "#RRGGBB" (the '#' optional); nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace eng
