/*
 * Checks ParseRichText and ParseHexColor against hand-written results. The first test walks a
 * table: each row's markup is parsed on top of one base style, and the runs must equal the row's
 * list in text, colour, size and bold. The second test covers the hex parser alone, which reports
 * a bad colour as a false result.
 */
#include <gtest/gtest.h>

#include "engine/base/RichText.h"

using namespace eng;

namespace {
const Color kBase{10, 20, 30, 255};
const Color kOrange{0xDE, 0x75, 0x01, 0xFF};
// The starting style for every row, so text outside the tags must come back as kBase at size 24,
// not bold.
const TextStyle kStyle{24, kBase, false};

struct Case {
    const char* label;
    const char* markup;
    // A run that omits its fourth value expects no bold; only the "bold" row sets it.
    std::vector<TextRun> runs;
};
}  // namespace

TEST(RichText, ParsesMarkupIntoRuns) {
    const Case cases[] = {
        {"plain text is one run", "Hello", {{"Hello", kBase, 24}}},
        {"the Chinese tier-lock message",
         "去解锁，还需要在<color=#DE7501FF><size=32>新手</size></"
         "color>等级中\n再完成<color=#DE7501FF><size=32>3</size></"
         "color>个关卡.",
         {{"去解锁，还需要在", kBase, 24},
          {"新手", kOrange, 32},
          {"等级中\n再完成", kBase, 24},
          {"3", kOrange, 32},
          {"个关卡.", kBase, 24}}},
        {"colour without alpha is opaque", "<color=#00FF00>g</color>", {{"g", {0, 255, 0, 255}, 24}}},
        {"colour with alpha keeps it", "<color=#00FF0080>g</color>", {{"g", {0, 255, 0, 128}, 24}}},
        {"an open tag runs to the end", "a<size=40>b", {{"a", kBase, 24}, {"b", kBase, 40}}},
        {"closing out of order keeps the other tag",
         "<color=#DE7501FF><size=30>x</color>y</size>z",
         {{"x", kOrange, 30}, {"y", kBase, 30}, {"z", kBase, 24}}},
        {"unknown tags stay literal", "<i>hi</i>", {{"<i>hi</i>", kBase, 24}}},
        {"a malformed colour stays literal", "<color=#12345>x", {{"<color=#12345>x", kBase, 24}}},
        {"a bad size stays literal", "<size=-3>x<size=abc>", {{"<size=-3>x<size=abc>", kBase, 24}}},
        {"a closer with nothing open stays literal", "a</color>b", {{"a</color>b", kBase, 24}}},
        {"an unterminated tag stays literal", "a<color=#FFFFFFFF", {{"a<color=#FFFFFFFF", kBase, 24}}},
        {"a literal < before a tag", "1<2<color=#DE7501FF>3", {{"1<2", kBase, 24}, {"3", kOrange, 24}}},
        {"bold", "<b>B</b>b", {{"B", kBase, 24, true}, {"b", kBase, 24}}},
        {"empty text gives no runs", "", {}},
        {"tags alone give no runs", "<color=#DE7501FF></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup, kStyle), c.runs) << c.label;
}

TEST(RichText, HexColours) {
    EXPECT_EQ(ParseHexColor("#DE7501FF"), kOrange);
    // The leading # is optional, lower case works, and six digits get alpha 255.
    EXPECT_EQ(ParseHexColor("de7501"), (Color{0xDE, 0x75, 0x01, 255}));
    EXPECT_FALSE(ParseHexColor("#GG0000"));
    EXPECT_FALSE(ParseHexColor("#FFF"));
    EXPECT_FALSE(ParseHexColor(""));
}
