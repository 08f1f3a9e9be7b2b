/*
 * Turns styled text runs into positioned pieces ready to draw. LayoutText has Tokenize cut the
 * runs into tokens, measures them, fills lines with their indices, sizes each line and places the
 * pieces from the top line down. The stages depend on this order: wrapping needs the widths, and
 * vertical alignment needs the total height. Tokens name their run by index, so style is looked up
 * in the caller's runs throughout.
 */
#include "engine/base/TextLayout.h"

#include <algorithm>

namespace eng {

// Needs i < s.size(), because the first byte is read unchecked. The lead byte gives the length and
// the top bits, and each continuation byte adds six more: E4 B8 AD starts as 4, becomes 0x138,
// then 0x4E2D.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return len == 1 ? b0 : 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and
            // may start a character of its own.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return c;
}

bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

enum class TokKind { Word, Space, Break };

struct Token {
    TokKind kind;
    std::string text;
    size_t run;
    float width = 0;
};

// Cuts the runs into wrap units: Latin words, spaces, single wide characters,
// and line breaks.
std::vector<Token> Tokenize(std::span<const TextRun> runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        size_t i = 0;
        bool lastWide = false;  // the last token is a single wide character
        while (i < s.size()) {
            size_t start = i;
            char32_t c = NextCodePoint(s, i);
            std::string piece(s.substr(start, i - start));
            if (c == '\n') {
                out.push_back({TokKind::Break, "", r});
            } else if (c == '\r') {
                continue;
            } else if (c == ' ' || c == '\t') {
                // Spaces merge only within one run, as a token is measured with a single run's
                // size and weight. A tab counts as one space.
                if (!out.empty() && out.back().kind == TokKind::Space && out.back().run == r)
                    out.back().text += ' ';
                else
                    out.push_back({TokKind::Space, " ", r});
            } else if (IsWideScript(c)) {
                out.push_back({TokKind::Word, piece, r});
                lastWide = true;
                // Skips the reset of lastWide below, so a Latin letter that follows opens a new
                // token instead of joining this character.
                continue;
            } else if (!lastWide && !out.empty() && out.back().kind == TokKind::Word && out.back().run == r) {
                out.back().text += piece;
            } else {
                out.push_back({TokKind::Word, piece, r});
            }
            lastWide = false;
        }
    }
    return out;
}

}  // namespace

TextLayoutResult LayoutText(Canvas& canvas, std::span<const TextRun> runs, const TextLayoutOptions& o) {
    TextLayoutResult res;
    std::vector<Token> toks = Tokenize(runs);
    for (Token& t : toks)
        if (t.kind != TokKind::Break) t.width = canvas.TextWidth(t.text, runs[t.run].size, runs[t.run].bold);

    // Greedy line filling.
    std::vector<std::vector<size_t>> lines(1);
    float lineW = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (t.kind == TokKind::Break) {
            lines.emplace_back();
            lineW = 0;
            continue;
        }
        // Requiring lineW > 0 lets a word wider than the box stay on a fresh line without leaving
        // an empty one before it. With a box 100 wide and 80 used, a word of 30 makes 110 and
        // wraps.
        if (o.wrap && t.kind == TokKind::Word && lineW > 0 && lineW + t.width > o.box.w) {
            // Trailing spaces do not count against the width of the broken line.
            while (!lines.back().empty() && toks[lines.back().back()].kind == TokKind::Space)
                lines.back().pop_back();
            lines.emplace_back();
            lineW = 0;
        }
        if (t.kind == TokKind::Space && lineW == 0 && o.wrap && lines.size() > 1)
            continue;  // no leading space after a wrap
        lines.back().push_back(k);
        lineW += t.width;
    }

    // Line heights and the block's height.
    FontMetrics fallback = canvas.Metrics(runs.empty() ? 32.f : runs.front().size);
    struct LineInfo {
        float width = 0, ascent = 0, descent = 0, height = 0;
    };
    std::vector<LineInfo> info(lines.size());
    float total = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        LineInfo& li = info[l];
        for (size_t k : lines[l]) {
            FontMetrics m = canvas.Metrics(runs[toks[k].run].size, runs[toks[k].run].bold);
            // The maxima are taken separately because the whole line shares one baseline: the
            // tallest ascent and the deepest descent may come from different runs.
            li.ascent = std::max(li.ascent, m.ascent);
            li.descent = std::max(li.descent, m.descent);
            li.height = std::max(li.height, m.lineHeight);
            li.width += toks[k].width;
        }
        if (lines[l].empty()) li = {0, fallback.ascent, fallback.descent, fallback.lineHeight};
        li.height *= o.lineSpacing;
        total += li.height;
        res.size.x = std::max(res.size.x, li.width);
    }
    res.size.y = total;
    res.lines = static_cast<int>(lines.size());

    // The y axis points up, so `top` starts high and drops by each line's height. Two lines of 40
    // at the bottom of a box with y = 0 start at 80 and end at 0.
    float top = o.valign == TextVAlign::Top      ? o.box.Top()
                : o.valign == TextVAlign::Bottom ? o.box.y + total
                                                 : o.box.Center().y + total / 2;
    for (size_t l = 0; l < lines.size(); ++l) {
        // With height 40, ascent 24 and descent 8, the spare 8 is split in two and the baseline
        // lies 4 + 24 = 28 below `top`.
        const LineInfo& li = info[l];
        // Centre the glyph box (ascent + descent) inside the spaced line height.
        float baseline = top - (li.height - li.ascent - li.descent) / 2 - li.ascent;
        float x = o.align == TextAlign::Left    ? o.box.x
                  : o.align == TextAlign::Right ? o.box.Right() - li.width
                                                : o.box.Center().x - li.width / 2;
        for (size_t k : lines[l]) {
            const Token& t = toks[k];
            const TextRun& run = runs[t.run];
            // Joins neighbouring tokens of equal style into one piece, even across source runs.
            // Baselines can be compared exactly, since tokens of a line share one computed value;
            // x is a running sum and needs a tolerance.
            bool sameAsLast = !res.runs.empty() && res.runs.back().baseline.y == baseline &&
                              res.runs.back().style.size == run.size &&
                              res.runs.back().style.color == run.color &&
                              res.runs.back().style.bold == run.bold &&
                              std::abs(res.runs.back().baseline.x + res.runs.back().width - x) < 1e-3f;
            if (sameAsLast) {
                res.runs.back().text += t.text;
                res.runs.back().width += t.width;
            } else {
                res.runs.push_back(
                    {t.text, {x, baseline}, TextStyle{run.size, run.color, run.bold}, t.width});
            }
            x += t.width;
        }
        top -= li.height;
    }
    // Spaces alone draw nothing.
    std::erase_if(res.runs,
                  [](const PlacedRun& r) { return r.text.find_first_not_of(' ') == std::string::npos; });
    return res;
}

}  // namespace eng
