/*
 * Reads level files through SaveManager<Level>::GetData, which turns the "Items" array of a JSON
 * file into an optional vector of records. Tests write a file with the fixture's Write and ask for
 * it by the same relative name. An empty vector means a good file without records; no value means
 * the read failed, and then the log must name the file.
 */
#include "state/SaveManager.h"

#include <gtest/gtest.h>

#include "core/Level.h"
#include "engine/base/Log.h"
#include "tests/state/AssetsFixture.h"

namespace {

using SaveManagerTest = AssetsTest;

// The second record has a slider with dir 1, which reads as Vertical although its cells differ in
// x: (0,5), (1,5), (2,5). So x is the coordinate that grows along a vertical slider.
const char* kTwoStages =
    R"({"Items":[{"bestStep":3,"sliders":[],"obstacles":[]},
                 {"bestStep":8,"sliders":[{"_index":7,"prefabIndex":2,"length":3,"dir":1,
                   "occupa":[{"x":0,"y":5},{"x":1,"y":5},{"x":2,"y":5}]}],"obstacles":[]}]})";

TEST_F(SaveManagerTest, ReadsTheRecordsInFileOrder) {
    Write("LevelData/1-3.json", kTwoStages);
    auto levels = SaveManager<Level>().GetData("LevelData/1-3.json");
    // ASSERT rather than EXPECT, since the lines below dereference the optional and index into the
    // vector.
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].bestStep, 3);
    const SliderData& s = (*levels)[1].sliders.at(0);
    EXPECT_EQ(s.index(), 7);
    EXPECT_EQ(s.dir, BlockOrientation::Vertical);
    EXPECT_EQ(s.occupa, (std::vector<Cell>{{0, 5}, {1, 5}, {2, 5}}));
}

TEST_F(SaveManagerTest, EmptyItemsIsAnEmptyArray) {
    Write("x.json", R"({"Items":[]})");
    auto levels = SaveManager<Level>().GetData("x.json");
    ASSERT_TRUE(levels.has_value());
    EXPECT_TRUE(levels->empty());
}

// The rows fail at successive stages: no file, no content, broken JSON, the wrong outer shape,
// then a record with a bad or absent member. A bad record must fail the whole read, not yield a
// default value or a shorter list.
TEST_F(SaveManagerTest, UnusableFilesGiveNoDataAndNameTheFile) {
    struct Row {
        const char* label;
        const char* text;  // nullptr: no file at all
    } rows[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"blank", " \n\t"},
        {"malformed", R"({"Items":[{"bestStep":3,)"},
        {"bare_array", R"([{"bestStep":3,"sliders":[],"obstacles":[]}])"},
        {"no_items", R"({"ItemList":[]})"},
        {"wrong_type", R"({"Items":[{"bestStep":"three","sliders":[],"obstacles":[]}]})"},
        {"missing_member", R"({"Items":[{"bestStep":3,"sliders":[]}]})"},
    };
    for (const Row& r : rows) {
        const std::string name = std::string("LevelData/") + r.label + ".json";
        if (r.text) Write(name, r.text);
        eng::LogCapture log;
        EXPECT_FALSE(SaveManager<Level>().GetData(name).has_value()) << r.label;
        EXPECT_TRUE(log.Contains(name)) << r.label;
    }
}

TEST_F(SaveManagerTest, PathsOutsideTheDataFolderAreRefused) {
    Write("inside.json", kTwoStages);
    // The file really exists next to the data folder and holds valid levels, so only its location
    // can be the reason for refusing it.
    auto outside = root().parent_path() / (root().filename().string() + "-outside.json");
    std::ofstream(outside) << kTwoStages;
    // Two ways out of the folder: climbing with "../" and giving an absolute path.
    for (const std::string& name : {"../" + outside.filename().string(), outside.string()}) {
        eng::LogCapture log;
        EXPECT_FALSE(SaveManager<Level>().GetData(name).has_value()) << name;
        EXPECT_TRUE(log.Contains(name)) << name;
    }
    std::filesystem::remove(outside);
    // The same content under an inside name still loads, so the refusals above do not come from
    // the text itself.
    EXPECT_TRUE(SaveManager<Level>().GetData("inside.json").has_value());
}

}  // namespace
