/*
 * Parses one small stage text into a Level and checks that converting it there and back loses
 * nothing, then swaps one number at a time in that text and expects the conversion to throw. Both
 * tests work on the same stage constant, so its spacing and values matter to them.
 */
#include "core/Level.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

const char* kStage = R"({"bestStep":3,"sliders":[{"_index":7,"prefabIndex":2,"length":3,"dir":1,
    "occupa":[{"x":0,"y":5},{"x":1,"y":5},{"x":2,"y":5}]}],"obstacles":[]})";

TEST(LevelJson, RoundTripKeepsEveryField) {
    auto level = nlohmann::json::parse(kStage).get<Level>();
    ASSERT_EQ(level.sliders.size(), 1u);
    const SliderData& s = level.sliders[0];
    EXPECT_EQ(s.index(), 7);
    EXPECT_EQ(s.dir, BlockOrientation::Vertical);
    EXPECT_EQ(s.occupa.back(), Cell(2, 5));
    EXPECT_EQ(nlohmann::json(level).get<Level>(), level);
}

// Numbers that are not 32-bit whole numbers are refused rather than cut.
TEST(LevelJson, RefusesNumbersThatAreNotWhole32Bit) {
    struct Row {
        const char* label;
        const char* from;
        const char* to;
    } rows[] = {
        {"fraction", R"("bestStep":3)", R"("bestStep":3.5)"},
        {"huge float", R"("x":0)", R"("x":1e300)"},
        {"too big", R"("length":3)", R"("length":4294967296)"},
        {"unsigned over int32", R"("length":3)", R"("length":3000000000)"},
        {"string", R"("prefabIndex":2)", R"("prefabIndex":"2")"},
        {"dir out of range", R"("dir":1)", R"("dir":3)"},
    };
    for (const Row& row : rows) {
        std::string text = kStage;
        // find gives the first match, so "x":0 changes only the first cell. A fragment missing
        // from the stage gives npos, and replace then throws outside EXPECT_THROW, so the test
        // fails.
        text.replace(text.find(row.from), std::string(row.from).size(), row.to);
        EXPECT_THROW(nlohmann::json::parse(text).get<Level>(), nlohmann::json::exception) << row.label;
    }
}

}  // namespace
