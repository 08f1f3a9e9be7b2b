/*
 * Checks the block template loader against the shipped JSON file and against small texts built
 * here. The first tests pin down which prefab indexes each mode has, with their shapes and
 * lengths. The later ones put together a minimal file with Text and T, spoil it in one place or
 * another and expect no set and a log line. The last test checks that lookup goes by prefab index
 * whatever the order in the file.
 */
#include "core/BlockTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace {

// Built from the source directory the build passes in, so the tests find the file from any working
// directory.
const std::filesystem::path kFile =
    std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "assets/BlockTemplates.json";

// A missing template gives -1, which no real cell count can equal, so a comparison fails plainly
// instead of reading through null.
int CellCount(const BlockTemplateSet& set, int model, int prefabIndex) {
    const BlockTemplate* t = FindBlockTemplate(set, model, prefabIndex);
    return t ? static_cast<int>(t->shape.size()) : -1;
}

TEST(BlockTemplateFile, ModeOneHasEscapeCarsTrucksAndWalls) {
    auto set = LoadBlockTemplates(kFile, 1);
    ASSERT_TRUE(set);
    const BlockTemplate* escape = FindBlockTemplate(*set, 1, 0);
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->length, 2);
    EXPECT_EQ(escape->shape.size(), 2u);
    // Starts with the escape block's colour; the nine movable kinds add theirs, and a set drops
    // duplicates, so ten entries mean that no two share a colour.
    std::set<std::string> colors{escape->color};
    for (int p = 1; p <= 9; ++p) {
        const BlockTemplate* t = FindBlockTemplate(*set, 1, p);
        ASSERT_TRUE(t) << "prefabIndex " << p;
        // A mode-1 block is a straight line: its length is its cell count.
        EXPECT_EQ(t->length, static_cast<int>(t->shape.size())) << "prefabIndex " << p;
        // Indexes 1 to 6 are the two-cell cars, 7 to 9 the three-cell trucks.
        EXPECT_EQ(t->length, p <= 6 ? 2 : 3) << "prefabIndex " << p;
        colors.insert(t->color);
    }
    EXPECT_EQ(colors.size(), 10u) << "the escape block and every movable kind have their own colour";
    // Obstacles follow the movable blocks: 10 is one cell, 11 is two, and 12 must find nothing.
    EXPECT_EQ(CellCount(*set, 1, 10), 1);
    EXPECT_EQ(CellCount(*set, 1, 11), 2);
    EXPECT_EQ(FindBlockTemplate(*set, 1, 12), nullptr);
    // Entry `level` (1..8) paints the escape block of each tier.
    EXPECT_GE(set->escapeSliderTets.size(), 9u);
}

TEST(BlockTemplateFile, ModeTwoHasTheShapesOfEscape) {
    auto set = LoadBlockTemplates(kFile, 2);
    ASSERT_TRUE(set);
    EXPECT_EQ(CellCount(*set, 2, 0), 4) << "the 2 x 2 escape block";
    // Length is not the cell count here as it is in mode 1: the square has four cells and length
    // 2.
    EXPECT_EQ(FindBlockTemplate(*set, 2, 0)->length, 2);
    EXPECT_EQ(CellCount(*set, 2, 1), 1);
    const BlockTemplate* tall = FindBlockTemplate(*set, 2, 2);
    ASSERT_TRUE(tall);
    // A cell is row, then column, so this one spans two rows and the wide one below spans two
    // columns.
    EXPECT_EQ(tall->shape, (std::vector<eng::Cell>{{0, 0}, {1, 0}}));
    const BlockTemplate* wide = FindBlockTemplate(*set, 2, 3);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->shape, (std::vector<eng::Cell>{{0, 0}, {0, 1}}));
    EXPECT_EQ(CellCount(*set, 2, 10), 1);
    // The mode-1 escape entry is present too: a set is indexed by (mode - 1).
    EXPECT_EQ(CellCount(*set, 1, 0), 2);
}

TEST(BlockTemplateFile, TheGameDataHoldsTheSameFile) {
    // The test runner points the game data at the repository's assets.
    auto fromAssets = LoadBlockTemplates(2);
    auto fromFile = LoadBlockTemplates(kFile, 2);
    ASSERT_TRUE(fromAssets);
    ASSERT_TRUE(fromFile);
    // Compares only how many slider prefabs each set has, not what is in them.
    EXPECT_EQ(fromAssets->sliderPrefabs.size(), fromFile->sliderPrefabs.size());
}

TEST(BlockTemplateFile, MissingFileIsLoggedAndGivesNothing) {
    // The capture has to exist before the load, or the line it looks for would be missed.
    eng::LogCapture log;
    EXPECT_FALSE(LoadBlockTemplates(kFile.parent_path() / "NoSuchTemplates.json", 1));
    EXPECT_TRUE(log.Contains("cannot read"));
}

// A well-formed file with one place to break per row.
std::string Text(const std::string& escape, const std::string& movable, const std::string& obstacle,
                 const std::string& model = "1") {
    // The arguments are pasted in as raw JSON, so a caller can pass two entries joined by a comma,
    // and the model lands as a number without quotes.
    return R"({"escapePrefabs": [)" + escape + R"(], "modes": [{"model": )" + model +
           R"(, "sliderPrefabs": [)" + movable + R"(], "obstaclePrefabs": [)" + obstacle + "]}]}";
}
// Only the colour gets quotes; the shape goes in as it stands, which lets a row pass an empty list
// or one that misses the corner.
std::string T(int prefabIndex, int length, const std::string& shape, const std::string& color = "112233") {
    return R"({"prefabIndex": )" + std::to_string(prefabIndex) + R"(, "length": )" + std::to_string(length) +
           R"(, "color": ")" + color + R"(", "shape": )" + shape + "}";
}
const std::string kTwo = R"([{"x":0,"y":0},{"x":0,"y":1}])";
const std::string kOne = R"([{"x":0,"y":0}])";

TEST(BlockTemplateFile, BadTextIsRefusedWithALogLine) {
    struct Row {
        const char* label;
        std::string text;
        int model;
    };
    // Two rows use the same text, which lists only mode 2 and has a single escape entry. Asked for
    // mode 1 it lacks the mode; asked for mode 2 it lacks the second escape entry. The index rows
    // test the border between kinds: 10 is refused as a movable and 9 as an obstacle.
    const Row rows[] = {
        {"not json", "{\"escapePrefabs\": [", 1},
        {"top level array", "[]", 1},
        {"missing modes", R"({"escapePrefabs": [)" + T(0, 2, kTwo) + "]}", 1},
        {"mode not listed", Text(T(0, 2, kTwo), T(1, 2, kTwo), T(10, 1, kOne), "2"), 1},
        {"no escape entry for mode 2", Text(T(0, 2, kTwo), T(1, 2, kTwo), T(10, 1, kOne), "2"), 2},
        {"escape with prefabIndex 1", Text(T(1, 2, kTwo), T(1, 2, kTwo), T(10, 1, kOne)), 1},
        {"movable with prefabIndex 10", Text(T(0, 2, kTwo), T(10, 2, kTwo), T(10, 1, kOne)), 1},
        {"obstacle with prefabIndex 9", Text(T(0, 2, kTwo), T(1, 2, kTwo), T(9, 1, kOne)), 1},
        {"duplicate movable", Text(T(0, 2, kTwo), T(1, 2, kTwo) + "," + T(1, 2, kTwo), T(10, 1, kOne)), 1},
        {"zero length", Text(T(0, 2, kTwo), T(1, 0, kTwo), T(10, 1, kOne)), 1},
        {"empty shape", Text(T(0, 2, kTwo), T(1, 2, "[]"), T(10, 1, kOne)), 1},
        {"shape off its corner", Text(T(0, 2, kTwo), T(1, 1, R"([{"x":1,"y":0}])"), T(10, 1, kOne)), 1},
        {"bad colour", Text(T(0, 2, kTwo), T(1, 2, kTwo, "12345G"), T(10, 1, kOne)), 1},
        {"length is a string",
         Text(T(0, 2, kTwo), R"({"prefabIndex":1,"length":"2","color":"112233","shape":[]})", T(10, 1, kOne)),
         1},
        {"length with a fraction",
         Text(T(0, 2, kTwo), R"({"prefabIndex":1,"length":2.5,"color":"112233","shape":[]})", T(10, 1, kOne)),
         1},
        {"prefabIndex beyond any int",
         Text(T(0, 2, kTwo), R"({"prefabIndex":1e30,"length":2,"color":"112233","shape":[]})",
              T(10, 1, kOne)),
         1},
        {"unknown mode", Text(T(0, 2, kTwo), T(1, 2, kTwo), T(10, 1, kOne)), 3},
    };
    for (const Row& row : rows) {
        // A fresh capture for each row, so a line logged by an earlier row cannot satisfy the
        // check.
        eng::LogCapture log;
        EXPECT_FALSE(ParseBlockTemplates(row.text, row.model)) << row.label;
        EXPECT_FALSE(log.Lines().empty()) << row.label;
    }
    // The same skeleton with nothing broken is accepted, so the rows above fail for their one fault.
    EXPECT_TRUE(ParseBlockTemplates(Text(T(0, 2, kTwo), T(1, 2, kTwo), T(10, 1, kOne)), 1));
}

TEST(BlockTemplateLookup, PicksByPrefabIndexNotByPosition) {
    // Prefab 7, with length 3, is listed before prefab 2, with length 2. A lookup by position
    // would confuse them, and the differing lengths would show it.
    auto set = ParseBlockTemplates(
        Text(T(0, 2, kTwo), T(7, 3, R"([{"x":0,"y":0},{"x":0,"y":1},{"x":0,"y":2}])") + "," + T(2, 2, kTwo),
             T(11, 2, kTwo)),
        1);
    ASSERT_TRUE(set);
    struct Row {
        const char* label;
        int model, prefabIndex, length;  // length -1: no template
    };
    const Row rows[] = {
        {"escape of mode 1", 1, 0, 2},           {"escape of a mode without entry", 2, 0, -1},
        {"movable 2 is listed second", 1, 2, 2}, {"movable 7", 1, 7, 3},
        {"unlisted movable", 1, 3, -1},          {"obstacle 11", 1, 11, 2},
        {"unlisted obstacle", 1, 10, -1},        {"negative", 1, -1, -1},
    };
    for (const Row& row : rows) {
        const BlockTemplate* t = FindBlockTemplate(*set, row.model, row.prefabIndex);
        EXPECT_EQ(t ? t->length : -1, row.length) << row.label;
    }
}

}  // namespace
