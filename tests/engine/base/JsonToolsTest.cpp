/*
 * Checks the JSON wrappers, the clone built on them, hex colour parsing and map lookup. Rec
 * supplies the to_json and from_json pair that the templates pick up, so its field checks decide
 * which elements are refused. The readers differ on bad input: some return nullopt and one an
 * empty list, and LogCapture tells whether the failure was also reported.
 */
#include "engine/base/JsonTools.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"

namespace {
// Equality leaves cache out, so two records can compare equal while their caches differ; the clone
// test relies on that.
struct Rec {
    int a = 0;
    std::string s;
    int cache = 7;  // not carried by the JSON mapping
    bool operator==(const Rec& o) const { return a == o.a && s == o.s; }
};
void to_json(nlohmann::json& j, const Rec& r) {
    j = {{"a", r.a}, {"s", r.s}};
}
// at throws on a missing key and get_to on a wrong type, which is what makes the last two rows of
// the bad-text table fail.
void from_json(const nlohmann::json& j, Rec& r) {
    j.at("a").get_to(r.a);
    j.at("s").get_to(r.s);
}
}  // namespace

TEST(JsonTools, WrappersWriteTheirMemberAndReadBack) {
    std::vector<Rec> recs{{1, "x"}, {2, "y"}};
    // nlohmann::json keeps object keys sorted, so "a" comes before "s" whatever order to_json
    // lists them in.
    EXPECT_EQ(JsonTools::ToJson(recs), R"({"Items":[{"a":1,"s":"x"},{"a":2,"s":"y"}]})");
    EXPECT_EQ(JsonTools::ToJsonList(recs), R"({"ItemList":[{"a":1,"s":"x"},{"a":2,"s":"y"}]})");
    EXPECT_EQ(JsonTools::ToJsonItem(Rec{3, "z"}), R"({"Item":{"a":3,"s":"z"}})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{4}), R"({"Items":[4]})");

    std::string pretty = JsonTools::ToJson(recs, true);
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
    EXPECT_EQ(JsonTools::FromJson<Rec>(pretty), recs);
    EXPECT_EQ(JsonTools::GetListFromJson<Rec>(JsonTools::ToJsonList(recs)), recs);
    EXPECT_EQ(JsonTools::GetItemFromJson<Rec>(R"({"Item":{"a":3,"s":"z"}})"), (Rec{3, "z"}));
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[4, 5]})"), (std::vector<int>{4, 5}));
}

TEST(JsonTools, ArrayReaderRefusesBadTextWithALogLine) {
    EXPECT_EQ(JsonTools::FromJson<Rec>(R"({"Items":[]})"), std::vector<Rec>{}) << "empty, not nothing";
    struct Row {
        const char* label;
        const char* text;
    };
    const Row bad[] = {
        {"empty text", ""},
        {"malformed", R"({"Items":[)"},
        {"no Items member", R"({"ItemList":[]})"},
        {"Items null", R"({"Items":null})"},
        {"bare array", R"([{"a":1,"s":"x"}])"},
        {"one element of a wrong type", R"({"Items":[{"a":1,"s":"x"},{"a":"one","s":"y"}]})"},
        {"element missing a field", R"({"Items":[{"a":1}]})"},
    };
    for (const Row& r : bad) {
        // A new capture for each row, so a line logged by an earlier row cannot satisfy the check.
        eng::LogCapture log;
        EXPECT_EQ(JsonTools::FromJson<Rec>(r.text), std::nullopt) << r.label;
        EXPECT_TRUE(log.Contains("JsonTools::FromJson")) << r.label;
    }
    eng::LogCapture log;
    EXPECT_EQ(JsonTools::GetItemFromJson<Rec>(R"({"Items":[]})"), std::nullopt);
    EXPECT_TRUE(log.Contains("no \"Item\" member"));
}

// Nothing stored and broken text both come back as an empty list, so the caller can tell them
// apart only by the log.
TEST(JsonTools, ListReaderGivesAnEmptyListForNothing) {
    for (const char* text :
         {"", "  \n", "null", "{}", R"({"ItemList":null})", "{oops", R"({"ItemList":7})"}) {
        EXPECT_EQ(JsonTools::GetListFromJson<Rec>(text), std::vector<Rec>{}) << '"' << text << '"';
    }
    // Starts after the loop, whose bad texts may log. "{}" has to go first: the capture must still
    // be empty before "{oops" adds its line.
    eng::LogCapture log;
    JsonTools::GetListFromJson<Rec>("{}");
    EXPECT_TRUE(log.Lines().empty()) << "nothing stored is not an error";
    JsonTools::GetListFromJson<Rec>("{oops");
    EXPECT_TRUE(log.Contains("GetListFromJson"));
}

TEST(JsonTools, DeepCloneCarriesWhatTheMappingCarries) {
    Rec source{5, "five"};
    source.cache = 99;
    Rec copy = Tools::JSONDeepClone(source);
    EXPECT_EQ(copy, source);
    // The clone is a new Rec filled from JSON, so cache has its default 7 and not the source's 99.
    EXPECT_EQ(copy.cache, 7);
    std::vector<std::vector<int>> nested{{1, 2}, {3}};
    auto nestedCopy = Tools::JSONDeepClone(nested);
    nestedCopy[0].push_back(9);
    EXPECT_EQ(nested[0].size(), 2u);
}

TEST(Tools, HexToColor) {
    struct Row {
        const char* hex;
        eng::Color expected;
        bool logged;
    };
    // Digits are read in pairs as red, green, blue, alpha, in either case: A0 is 160. Six digits
    // give alpha 255, and digits past the eighth are ignored, so 00000080FF has alpha 128. Fewer
    // than six, exactly seven, or a non-hex character give white and a log line.
    const Row rows[] = {
        {"FFFFFF00", {255, 255, 255, 0}, false},   {"102030", {16, 32, 48, 255}, false},
        {"a0B0c0d0", {160, 176, 192, 208}, false}, {"00000080FF", {0, 0, 0, 128}, false},
        {"", eng::Color::White(), true},           {"FFF", eng::Color::White(), true},
        {"FFFFFF0", eng::Color::White(), true},    {"GG0000", eng::Color::White(), true},
        {"#FFFFFF", eng::Color::White(), true},
    };
    for (const Row& r : rows) {
        eng::LogCapture log;
        eng::Color c = Tools::HexToColor(r.hex);
        EXPECT_EQ(c, r.expected) << r.hex;
        EXPECT_EQ(!log.Lines().empty(), r.logged) << r.hex;
    }
}

TEST(DictionaryExtension, TryGet) {
    std::map<std::string, int> m{{"a", 1}};
    std::unordered_map<int, std::string> u{{2, "two"}};
    EXPECT_EQ(DictionaryExtension::TryGet(m, "a"), 1);
    // A missing key gives nullopt, not a default value such as 0.
    EXPECT_EQ(DictionaryExtension::TryGet(m, "b"), std::nullopt);
    EXPECT_EQ(DictionaryExtension::TryGet(u, 2), "two");
    EXPECT_EQ(DictionaryExtension::TryGet(u, 3), std::nullopt);
}
