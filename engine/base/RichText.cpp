/*
 * Splits label markup into styled runs in one pass from left to right. Plain characters gather in
 * a pending buffer; an accepted tag flushes them in the style still in force, then changes the
 * stack of open tags, from which the current style is rebuilt. The lambdas share this state, so a
 * flush has to come before the stack changes. Rejected tags stay in the text as ordinary
 * characters.
 */
#include "engine/base/RichText.h"

#include <charconv>

namespace eng {

namespace {

struct Style {
    Color color;
    float size;
    bool bold;
};

enum class TagKind { Color, Size, Bold };

struct OpenTag {
    TagKind kind;
    Color color;
    float size;
};

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only by a fourth pair: "#FF8000" gives 255, 128, 0,
    // 255.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{v[0], v[1], v[2], v[3]};
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> stack;  // open tags, outermost first
    Style cur{base.color, base.size, base.bold};
    // The style is the base with every open tag applied in order, so closing
    // tags out of order still leaves the others in force.
    auto restyle = [&] {
        cur = {base.color, base.size, base.bold};
        for (const OpenTag& t : stack) {
            if (t.kind == TagKind::Color) cur.color = t.color;
            if (t.kind == TagKind::Size) cur.size = t.size;
            if (t.kind == TagKind::Bold) cur.bold = true;
        }
    };
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        // Merging hides tags that had no effect: "a<b></b>c" in a plain base style ends as the
        // single run "ac".
        if (!runs.empty() && runs.back().color == cur.color && runs.back().size == cur.size &&
            runs.back().bold == cur.bold)
            runs.back().text += pending;
        else
            runs.push_back({pending, cur.color, cur.size, cur.bold});
        pending.clear();
    };
    // Closes the innermost open tag of this kind; false when none is open.
    auto close = [&](TagKind kind) {
        // Searches from the innermost tag outwards. Closing a colour that was opened before a size
        // removes only the colour, and the size stays in force.
        for (size_t i = stack.size(); i-- > 0;) {
            if (stack[i].kind != kind) continue;
            flush();
            stack.erase(stack.begin() + static_cast<long>(i));
            restyle();
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t end = text.find('>', i);
        if (end == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        std::string_view tag = text.substr(i + 1, end - i - 1);
        bool handled = false;
        if (tag.starts_with("color=")) {
            if (auto c = ParseHexColor(tag.substr(6))) {
                flush();
                stack.push_back({TagKind::Color, *c, 0});
                restyle();
                handled = true;
            }
        } else if (tag.starts_with("size=")) {
            std::string_view num = tag.substr(5);
            float n = 0;
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
            // The whole value must be a number, so "12px" fails because parsing stops early. The
            // range test also turns down infinity and NaN, which from_chars can read.
            if (ec == std::errc() && p == num.data() + num.size() && n > 0 && n <= 1000) {
                flush();
                stack.push_back({TagKind::Size, {}, n});
                restyle();
                handled = true;
            }
        } else if (tag == "b") {
            flush();
            stack.push_back({TagKind::Bold, {}, 0});
            restyle();
            handled = true;
        } else if (tag == "/color") {
            handled = close(TagKind::Color);
        } else if (tag == "/size") {
            handled = close(TagKind::Size);
        } else if (tag == "/b") {
            handled = close(TagKind::Bold);
        }
        if (handled) {
            i = end + 1;
        } else {
            // In "<<color=#FF0000>" the first candidate is "<color=#FF0000", which matches
            // nothing; stepping over one character lets the real tag be found next.
            pending += '<';  // literal; rescan after it so "<<color=..>" still works
            ++i;
        }
    }
    flush();
    return runs;
}

}  // namespace eng
