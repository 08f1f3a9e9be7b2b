/*
 * Lays out text on a RecordingCanvas whose letters have fixed widths, so line breaks and positions
 * can be worked out by hand. Lay parses markup and calls LayoutText on a box 200 high; Lines
 * groups the placed runs back into lines for comparison. Further tests cover alignment, mixed
 * sizes, broken UTF-8 and the layout a Label keeps between draws.
 */
#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/base/Label.h"
#include "engine/base/TextLayout.h"

using namespace eng;

namespace {
// Identity view: one local unit is one pixel, so sizes are easy to read.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    float y = 1e9f;
    for (const PlacedRun& run : r.runs) {
        // Runs of one line share exactly the same baseline, so plain inequality marks a new line.
        // A line with no runs leaves no trace here, which is why the blank line is checked through
        // the lines count instead.
        if (run.baseline.y != y) out.emplace_back(), y = run.baseline.y;
        out.back() += run.text;
    }
    return out;
}
TextLayoutResult Lay(const std::string& text, float width, bool wrap, TextAlign align = TextAlign::Left) {
    RecordingCanvas c;
    TextLayoutOptions o;
    o.box = {0, 0, width, 200};
    o.wrap = wrap;
    o.align = align;
    auto runs = ParseRichText(text, {20, Color::White(), false});
    return LayoutText(c, runs, o);
}
}  // namespace

// At size 20, "Level " and one Chinese character take 60 + 20 = 80 of the 85 pixels; a second
// would need 100, so it wraps. In the 65 wide box three Chinese characters fit as 60, and four
// would need 80.
TEST(TextLayout, BreaksAndWraps) {
    struct Case {
        const char* label;
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"newline breaks", "ab\ncd", 500, false, {"ab", "cd"}},
        {"no wrap keeps one line", "one two three", 50, false, {"one two three"}},
        // 10 px per Latin letter: "one two" is 70 wide
        {"wraps between words", "one two three", 75, true, {"one two", "three"}},
        {"a word longer than the box stays whole", "abcdefghij x", 40, true, {"abcdefghij", "x"}},
        // 20 px per Chinese character
        {"Chinese wraps between characters", "关卡设置完成", 65, true, {"关卡设", "置完成"}},
        {"mixed text", "Level 关卡", 85, true, {"Level 关", "卡"}},
        {"empty line kept", "a\n\nb", 500, false, {"a", "b"}},
    };
    for (const Case& c : cases) {
        auto r = Lay(c.text, c.width, c.wrap);
        EXPECT_EQ(Lines(r), c.lines) << c.label;
    }
    EXPECT_EQ(Lay("a\n\nb", 500, false).lines, 3);
}

TEST(TextLayout, AlignsLinesAndStacksThemByHeight) {
    auto left = Lay("ab\nabcd", 100, false, TextAlign::Left);
    auto right = Lay("ab\nabcd", 100, false, TextAlign::Right);
    auto centre = Lay("ab\nabcd", 100, false, TextAlign::Center);
    ASSERT_EQ(left.runs.size(), 2u);
    EXPECT_FLOAT_EQ(left.runs[0].baseline.x, 0);
    EXPECT_FLOAT_EQ(right.runs[0].baseline.x, 80);  // 100 - 20
    EXPECT_FLOAT_EQ(right.runs[1].baseline.x, 60);  // 100 - 40
    EXPECT_FLOAT_EQ(centre.runs[1].baseline.x, 30);
    // Lines 25 apart (1.25 x 20), the block centred in the 200-high box.
    EXPECT_FLOAT_EQ(left.runs[0].baseline.y - left.runs[1].baseline.y, 25);
    EXPECT_FLOAT_EQ(left.size.y, 50);
    // The first baseline is 106.5. The box middle at 100 plus half the 50-high block gives the top
    // at 125; from there it goes down 2.5, half of the 5 units the line has beyond its text size
    // of 20, and then 16. y grows upwards.
    EXPECT_FLOAT_EQ(left.runs[0].baseline.y, 100 + 25 - 2.5f - 16);
}

TEST(TextLayout, RichRunsKeepTheirStyleAndSetTheLineHeight) {
    RecordingCanvas c;
    TextLayoutOptions o;
    o.box = {0, 0, 400, 100};
    o.align = TextAlign::Left;
    auto runs =
        ParseRichText("in <size=40><color=#DE7501FF>Hero</color></size>", {20, Color::White(), false});
    auto r = LayoutText(c, runs, o);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].text, "in ");
    EXPECT_EQ(r.runs[1].text, "Hero");
    EXPECT_EQ(r.runs[1].style.size, 40);
    EXPECT_EQ(r.runs[1].style.color, (Color{0xDE, 0x75, 0x01, 0xFF}));
    EXPECT_FLOAT_EQ(r.runs[1].baseline.x, 30);  // "in " = 3 x 10
    EXPECT_FLOAT_EQ(r.size.y, 50);              // the 40-size run sets the line
    EXPECT_EQ(r.runs[0].baseline.y, r.runs[1].baseline.y);
}

TEST(TextLayout, BrokenUtf8NeitherLoopsNorOverreads) {
    const std::string bad[] = {"\xE5\x85", "\xFF\xFE", "ok\xC3", "\xF0\x9F\x98"};
    for (const std::string& s : bad) {
        auto r = Lay(s, 100, true);
        EXPECT_LE(r.lines, 1);
    }
    size_t i = 0;
    // A broken sequence yields the replacement character and moves the index by one byte, so a
    // loop over the text still makes progress and ends.
    EXPECT_EQ(NextCodePoint("\xE5\x85", i), U'\xFFFD');
    EXPECT_EQ(i, 1u);
}

TEST(Label, DrawsItsRunsAndRelaysOutOnlyWhenSomethingChanges) {
    RecordingCanvas c;
    Label label("Title", "Play");
    label.size = {200, 50};
    label.fontSize = 20;
    // Draw is called without DrawScene, so the test sets the identity transform itself.
    c.SetTransform({});
    label.Draw(c);
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0].text, "Play");
    EXPECT_FLOAT_EQ(c.texts[0].topLeft.x, -20);  // centred: 4 letters x 10
    const TextLayoutResult* first = &label.Layout(c);
    label.text = "开始游戏";
    label.Draw(c);
    EXPECT_EQ(c.texts.back().text, "开始游戏");
    EXPECT_FLOAT_EQ(c.texts.back().topLeft.x, -40);
    EXPECT_EQ(first, &label.Layout(c));  // same cache object, updated content
}
