#pragma once
// Lays styled runs out in a box: "\n" breaks, word wrap at spaces for Latin
// text and between any two characters of Chinese text, line height from the
// largest size on the line, horizontal and vertical alignment.

#include <span>
#include <string>
#include <vector>

#include "engine/base/Canvas.h"
#include "engine/base/RichText.h"

namespace eng {

struct TextLayoutOptions {
    Rect box;  // local units; lines are aligned inside it
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;         // wrap at box.w
    float lineSpacing = 1.0f;  // multiplies each line's height
};

// One run placed on a line: draw `text` with its baseline starting at `baseline`.
struct PlacedRun {
    std::string text;
    Vec2 baseline;
    TextStyle style;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    int lines = 0;
    Vec2 size;  // width of the widest line, total height of the lines
};

// Measures through the canvas (so sizes match what it draws).
TextLayoutResult LayoutText(Canvas& canvas, std::span<const TextRun> runs, const TextLayoutOptions& options);

// Decodes one UTF-8 code point at s[i] and advances i; a broken sequence
// yields U+FFFD and advances one byte, so bad text never loops or overreads.
char32_t NextCodePoint(std::string_view s, size_t& i);
// Chinese, Japanese and Korean characters (and their full-width punctuation),
// which may wrap between any two of them.
bool IsWideScript(char32_t c);

}  // namespace eng
