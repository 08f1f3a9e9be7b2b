/*
 * Checks the stage rules in two layers. ValidateStage is driven by tables: each case takes a fresh
 * sound stage, applies one edit and names the StageRule that must come back. LoadStages is then
 * fed JSON text made from the same stages, to show that one refused stage leaves its neighbours
 * and their numbers alone, while an unusable file gives no list. Both layers depend on the exact
 * cells and slider order of Unblock() and Escape(), so changing those stages means rechecking the
 * edits.
 */
#include "core/StageValidator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "engine/base/Log.h"

namespace {

using O = BlockOrientation;

// The sets are loaded once, on the first call, and then shared by the tests in the process, so
// callers get a const reference. Any mode other than Escape selects the Unblock set, which also
// gives the unknown-mode case something to pass.
const BlockTemplateSet& Templates(Mode mode) {
    static const BlockTemplateSet sets[2] = {
        *LoadBlockTemplates(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json", Number(Mode::Unblock)),
        *LoadBlockTemplates(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json", Number(Mode::Escape))};
    return sets[mode == Mode::Escape ? 1 : 0];
}

// A straight block of `len` cells from (row, col) along `dir`.
SliderData Line(int prefab, O dir, int row, int col, int len) {
    // Cells are listed from the top or left end onwards. Only Vertical steps down the rows; any
    // other orientation steps along the columns. Nothing is clipped, so a case can ask for cells
    // off the board.
    std::vector<Cell> cells;
    for (int i = 0; i < len; ++i)
        cells.push_back(dir == O::Vertical ? Cell(row + i, col) : Cell(row, col + i));
    return SliderData(-1, prefab, len, dir, cells);
}
// Takes the cells as given, for shapes Line cannot make. The length is the number of cells, and
// dir stays Horizontal unless passed, even for tall or bent blocks; the sound Escape stage
// contains such blocks, so that mode must accept them.
SliderData Cells(int prefab, std::vector<Cell> cells, O dir = O::Horizontal) {
    return SliderData(-1, prefab, static_cast<int>(cells.size()), dir, std::move(cells));
}

// A sound UNBLOCK stage: the escape car, a vertical car, a truck and a wall.
//   row 0: . . 1 . . .
//   row 1: . . 1 . . .
//   row 2: E E . . . 7
//   row 3: . . . . . 7
//   row 4: . W . . . 7
Level Unblock() {
    // The cases address these blocks by position: sliders[0] is the escape car, [1] the car, [2]
    // the truck, and obstacles[0] the wall. Reordering them would make an edit hit the wrong
    // block.
    Level l({Line(0, O::Horizontal, 2, 0, 2), Line(1, O::Vertical, 0, 2, 2), Line(7, O::Vertical, 2, 5, 3)},
            {Line(10, O::Horizontal, 4, 1, 1)});
    // The best_step_text edit further down searches the JSON for this exact value.
    l.bestStep = 4;
    return l;
}

// A sound ESCAPE stage: the 2 x 2 escape block, a tall block, a wide block, an L.
//   row 0: 2 E E .
//   row 1: 2 E E .
//   row 2: 3 3 6 .
//   row 3: . . 6 6
Level Escape() {
    // Positions matter here too: [0] escape, [1] tall, [2] wide, [3] L. Each list starts with the
    // block's top-left cell, which the FirstCellNotTopLeft cases then disturb.
    Level l({Cells(0, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), Cells(2, {{0, 0}, {1, 0}}), Cells(3, {{2, 0}, {2, 1}}),
             Cells(6, {{2, 2}, {3, 2}, {3, 3}})},
            {});
    l.bestStep = 9;
    return l;
}

// One row of a table. breakIt edits the stage in place, and mode is a plain int so that a number
// outside the enum's range can be tried.
struct Case {
    const char* label;
    int mode;
    std::function<void(Level&)> breakIt;
    StageRule expected;
};

// GoogleTest prints parameters through this operator, so a failure shows the label instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.label;
}

class StageRules : public ::testing::TestWithParam<Case> {};

TEST_P(StageRules, NameTheBrokenRule) {
    const Case& c = GetParam();
    const Mode mode = ModeOf(c.mode);
    // Built anew for each case, so edits never add up. The unknown mode falls to the Unblock
    // stage, which is sound, leaving the mode number as the only thing to refuse.
    Level level = mode == Mode::Escape ? Escape() : Unblock();
    c.breakIt(level);
    // Passes the raw number rather than the converted mode; otherwise the validator would not see
    // the 3 of unknown_mode.
    StageVerdict v = ValidateStage(level, c.mode, Templates(mode));
    EXPECT_EQ(v.rule, c.expected) << StageRuleName(c.expected) << " wanted, got " << v.Describe();
    // A refusal must also carry a detail text, since the rule name alone does not say which block
    // is at fault.
    if (!v.ok()) {
        EXPECT_FALSE(v.detail.empty());
    }
}

// Most edits stay on free cells so that just one rule can fail. For example, car_three_long adds
// (2, 2), which the escape car at (2, 0) and (2, 1) leaves free, so the answer is the length and
// not a shared cell. past_right_edge covers columns 4, 5 and 6, and 6 is the first column off the
// board.
const Case kUnblockCases[] = {
    {"sound", 1, [](Level&) {}, StageRule::Ok},
    {"best_step_one", 1, [](Level& l) { l.bestStep = 1; }, StageRule::Ok},
    {"best_step_zero", 1, [](Level& l) { l.bestStep = 0; }, StageRule::BestStepBelowOne},
    {"best_step_negative", 1, [](Level& l) { l.bestStep = -1; }, StageRule::BestStepBelowOne},
    {"wall_listed_among_sliders", 1, [](Level& l) { l.sliders.push_back(Line(11, O::Vertical, 3, 0, 2)); },
     StageRule::Ok},
    {"cells_in_any_order", 1, [](Level& l) { std::swap(l.sliders[2].occupa[0], l.sliders[2].occupa[2]); },
     StageRule::Ok},
    {"no_escape", 1, [](Level& l) { l.sliders.erase(l.sliders.begin()); }, StageRule::NoEscapeBlock},
    {"no_blocks_at_all", 1, [](Level& l) { l = Level(); }, StageRule::NoEscapeBlock},
    {"escape_second", 1, [](Level& l) { std::swap(l.sliders[0], l.sliders[1]); }, StageRule::EscapeNotFirst},
    {"escape_among_obstacles", 1,
     [](Level& l) {
         // Copy before erasing: the escape car is still in the level, but in the wrong list, so
         // the answer is EscapeNotFirst and not NoEscapeBlock.
         l.obstacles.push_back(l.sliders[0]);
         l.sliders.erase(l.sliders.begin());
     },
     StageRule::EscapeNotFirst},
    {"two_escapes", 1, [](Level& l) { l.sliders.push_back(Line(0, O::Horizontal, 5, 0, 2)); },
     StageRule::SecondEscapeBlock},
    {"block_without_cells", 1, [](Level& l) { l.sliders[1].occupa.clear(); }, StageRule::NoCells},
    {"unknown_obstacle_kind", 1, [](Level& l) { l.obstacles[0].prefabIndex = 12; }, StageRule::NoTemplate},
    {"negative_kind", 1, [](Level& l) { l.sliders[1].prefabIndex = -1; }, StageRule::NoTemplate},
    {"past_right_edge", 1, [](Level& l) { l.sliders[2] = Line(7, O::Horizontal, 5, 4, 3); },
     StageRule::OutsideBoard},
    {"above_top_edge", 1, [](Level& l) { l.sliders[1] = Line(1, O::Vertical, -1, 2, 2); },
     StageRule::OutsideBoard},
    {"cell_listed_twice", 1,
     [](Level& l) {
         // Both entries belong to one block, which sets RepeatedCell apart from SharedCell, where
         // two blocks meet.
         l.sliders[1].occupa = {{0, 2}, {0, 2}};
     },
     StageRule::RepeatedCell},
    {"wall_under_truck", 1, [](Level& l) { l.obstacles[0] = Line(10, O::Horizontal, 3, 5, 1); },
     StageRule::SharedCell},
    {"escape_vertical", 1, [](Level& l) { l.sliders[0] = Line(0, O::Vertical, 3, 0, 2); },
     StageRule::EscapeShape},
    {"escape_in_row_3", 1, [](Level& l) { l.sliders[0] = Line(0, O::Horizontal, 3, 0, 2); },
     StageRule::EscapeShape},
    {"escape_three_long", 1, [](Level& l) { l.sliders[0] = Line(0, O::Horizontal, 2, 0, 3); },
     StageRule::EscapeShape},
    {"wall_without_orientation", 1, [](Level& l) { l.obstacles[0].dir = O::None; }, StageRule::NoOrientation},
    {"car_without_orientation", 1, [](Level& l) { l.sliders[1].dir = O::None; }, StageRule::NoOrientation},
    {"car_with_a_gap", 1,
     [](Level& l) {
         // Row 1 is skipped. The count is still two and (2, 2) is free, so only the gap can be
         // refused.
         l.sliders[1].occupa = {{0, 2}, {2, 2}};
     },
     StageRule::NotStraight},
    {"truck_bent", 1,
     [](Level& l) {
         // Still three cells, all free and on the board, but the last one turns from column 5 to
         // column 4.
         l.sliders[2].occupa = {{2, 5}, {3, 5}, {3, 4}};
     },
     StageRule::NotStraight},
    {"car_across_its_orientation", 1, [](Level& l) { l.sliders[1].dir = O::Horizontal; },
     StageRule::NotStraight},
    {"truck_two_long", 1, [](Level& l) { l.sliders[2] = Line(7, O::Vertical, 2, 5, 2); },
     StageRule::LengthMismatch},
    {"car_three_long", 1, [](Level& l) { l.sliders[1] = Line(1, O::Vertical, 0, 2, 3); },
     StageRule::LengthMismatch},
    {"unknown_mode", 3, [](Level&) {}, StageRule::UnknownMode},
};
// The labels become part of the test names, so within a table they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unblock, StageRules, ::testing::ValuesIn(kUnblockCases),
                         [](const auto& info) { return std::string(info.param.label); });

// This board has rows 0 to 4 and columns 0 to 3, and row 4 is empty in the sound stage, so most
// added blocks go there. Unlike the Unblock table, the order of a block's cells counts.
const Case kEscapeCases[] = {
    {"sound", 2, [](Level&) {}, StageRule::Ok},
    {"one_cell_block_in_corner", 2,
     [](Level& l) {
         l.sliders.push_back(Cells(1, {{4, 3}}));
     },
     StageRule::Ok},
    {"wall", 2,
     [](Level& l) {
         l.obstacles.push_back(Cells(10, {{4, 0}}));
     },
     StageRule::Ok},
    {"escape_missing", 2, [](Level& l) { l.sliders.erase(l.sliders.begin()); }, StageRule::NoEscapeBlock},
    {"below_bottom_edge", 2,
     [](Level& l) {
         l.sliders[2] = Cells(3, {{5, 0}, {5, 1}});
     },
     StageRule::OutsideBoard},
    {"past_column_3", 2,
     [](Level& l) {
         // (3, 3) is also covered by the L, while (3, 4) is off the board. The expected answer
         // therefore fixes an order: the edge is reported ahead of the overlap.
         l.sliders[2] = Cells(3, {{3, 3}, {3, 4}});
     },
     StageRule::OutsideBoard},
    {"overlap", 2,
     [](Level& l) {
         l.sliders[2] = Cells(3, {{1, 0}, {1, 1}});
     },
     StageRule::SharedCell},
    {"escape_too_small", 2,
     [](Level& l) {
         l.sliders[0] = Cells(0, {{0, 1}, {0, 2}});
     },
     StageRule::EscapeShape},
    {"escape_bent", 2,
     [](Level& l) {
         // Four cells, as the escape block needs, but stepped instead of square; counting cells
         // would not catch it.
         l.sliders[0] = Cells(0, {{0, 1}, {0, 2}, {1, 2}, {1, 3}});
     },
     StageRule::EscapeShape},
    {"tall_kind_laid_wide", 2,
     [](Level& l) {
         l.sliders[1] = Cells(2, {{4, 0}, {4, 1}});
     },
     StageRule::ShapeMismatch},
    {"ell_turned", 2,
     [](Level& l) {
         // Three cells in an L again, but the corner is now at the top right instead of the bottom
         // left, so a kind is tied to one way round.
         l.sliders[3] = Cells(6, {{2, 2}, {2, 3}, {3, 3}});
     },
     StageRule::ShapeMismatch},
    {"one_cell_kind_given_two", 2,
     [](Level& l) {
         l.sliders.push_back(Cells(1, {{4, 0}, {4, 1}}));
     },
     StageRule::ShapeMismatch},
    {"wall_two_cells", 2,
     [](Level& l) {
         l.obstacles.push_back(Cells(10, {{4, 0}, {4, 1}}));
     },
     StageRule::ShapeMismatch},
    {"tall_listed_bottom_first", 2,
     [](Level& l) {
         // The same two cells as in the sound stage, only listed from the bottom.
         l.sliders[1].occupa = {{1, 0}, {0, 0}};
     },
     StageRule::FirstCellNotTopLeft},
    {"escape_listed_bottom_right_first", 2,
     [](Level& l) { std::swap(l.sliders[0].occupa[0], l.sliders[0].occupa[3]); },
     StageRule::FirstCellNotTopLeft},
    {"one_kind_two_shapes", 2,
     [](Level& l) {
         // Kind 3 already lies wide in row 2 of this stage. A second one standing upright gives
         // MixedShapes, not ShapeMismatch.
         l.sliders.push_back(Cells(3, {{3, 0}, {4, 0}}));
     },
     StageRule::MixedShapes},
    {"three_wide_past_edge", 2,
     [](Level& l) {
         l.sliders.push_back(Cells(5, {{4, 2}, {4, 3}, {4, 4}}));
     },
     StageRule::OutsideBoard},
};
INSTANTIATE_TEST_SUITE_P(Escape, StageRules, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- level files ----

std::string Json(const Level& l) {
    // dump() without an indent writes no spaces, and nlohmann::json sorts object keys, so the text
    // is the same each time and the edits below can search it literally.
    return nlohmann::json(l).dump();
}

TEST(LoadStages, KeepsStageNumbersAndLogsEachRefusedStage) {
    Level broken = Unblock();
    // (0, 2) is the car's first cell, and the log line expected below names it.
    broken.obstacles[0] = Line(10, O::Horizontal, 0, 2, 1);  // on the car
    std::string text = "{\"Items\": [" + Json(Unblock()) + "," + Json(broken) + "," + Json(Unblock()) + "]}";

    eng::LogCapture log;
    auto stages = LoadStages(text, 1, Templates(Mode::Unblock), "1-3.json");
    ASSERT_TRUE(stages.has_value());
    ASSERT_EQ(stages->size(), 3u);
    // Comparing the optional with a Level also fails when the stage was refused, so no separate
    // has_value check is needed.
    EXPECT_EQ((*stages)[0], Unblock());
    EXPECT_FALSE((*stages)[1].has_value());
    EXPECT_EQ((*stages)[2], Unblock());
    EXPECT_TRUE(log.Contains("1-3.json stage 2: shared-cell: sliders[1] and obstacles[0] both cover (0, 2)"));
    EXPECT_FALSE(log.Contains("stage 1:"));
    EXPECT_FALSE(log.Contains("stage 3:"));
}

// The 2 x 2 escape block suits mode 2, but mode 1 wants two cells lying in row 2. All its cells
// fit on the mode 1 board, so the refusal is about shape.
TEST(LoadStages, SameStageJudgedByItsMode) {
    std::string text = "{\"Items\": [" + Json(Escape()) + "]}";
    EXPECT_TRUE((*LoadStages(text, 2, Templates(Mode::Escape), "2-1.json"))[0].has_value());
    eng::LogCapture log;
    EXPECT_FALSE((*LoadStages(text, 1, Templates(Mode::Unblock), "1-1.json"))[0].has_value());
    EXPECT_TRUE(log.Contains("1-1.json stage 1: escape-shape"));
}

// An empty list is a valid result, distinct from the missing list of an unusable file.
TEST(LoadStages, EmptyItemsIsAnEmptyList) {
    auto stages = LoadStages("{\"Items\":[]}", 1, Templates(Mode::Unblock), "1-1.json");
    ASSERT_TRUE(stages.has_value());
    EXPECT_TRUE(stages->empty());
}

TEST(LoadStages, UnusableFileIsNoListAndNamesTheFile) {
    for (const char* text : {"", "  \n", "not json", "{\"Items\": [", "[]", "{}", "{\"Items\": 3}",
                             "\"Items\"", "{\"items\": []}"}) {
        // Made inside the loop, so a message captured for an earlier text cannot satisfy this
        // check.
        eng::LogCapture log;
        EXPECT_FALSE(LoadStages(text, 1, Templates(Mode::Unblock), "1-7.json").has_value()) << text;
        EXPECT_TRUE(log.Contains("1-7.json: ")) << text;
    }
}

// A sound stage whose text is edited into something the record reader must refuse.
TEST(LoadStages, UnreadableRecordsAreRefusedAlone) {
    const std::string good = Json(Unblock());
    // Each edit keeps the JSON well formed, so only the record reader can object. 4294967298 is
    // 2^32 + 2: cut to 32 bits it would become 2 again and the stage would look sound. Likewise
    // 2.5 would truncate to 2. occupa_object moves the old array under another key to keep the
    // brackets balanced.
    struct Edit {
        const char* label;
        std::string from, to;
    } edits[] = {
        {"fraction", "\"x\":2,", "\"x\":2.5,"},
        {"huge_float", "\"x\":2,", "\"x\":1e300,"},
        {"beyond_32_bits", "\"x\":2,", "\"x\":4294967298,"},
        {"negative_beyond_32_bits", "\"x\":2,", "\"x\":-4294967298,"},
        {"string_number", "\"x\":2,", "\"x\":\"2\","},
        {"null_cell", "{\"x\":2,\"y\":0}", "null"},
        {"missing_y", ",\"y\":0}", "}"},
        {"dir_out_of_range", "\"dir\":1", "\"dir\":7"},
        {"best_step_text", "\"bestStep\":4", "\"bestStep\":\"4\""},
        {"occupa_object", "\"occupa\":[", "\"occupa\":{\"a\":[]},\"o\":["},
        {"sliders_missing", "\"sliders\"", "\"sliderz\""},
    };
    for (const Edit& e : edits) {
        std::string bad = good;
        auto at = bad.find(e.from);
        // Stops with the label if the text format has changed; replace() would otherwise throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << e.label;
        bad.replace(at, e.from.size(), e.to);
        eng::LogCapture log;
        // The sound stage comes second, to show that reading goes on after a bad record.
        auto stages = LoadStages("{\"Items\": [" + bad + "," + good + "]}", 1, Templates(Mode::Unblock), "1-2.json");
        ASSERT_TRUE(stages.has_value()) << e.label;
        ASSERT_EQ(stages->size(), 2u) << e.label;
        EXPECT_FALSE((*stages)[0].has_value()) << e.label;
        EXPECT_TRUE((*stages)[1].has_value()) << e.label;
        EXPECT_TRUE(log.Contains("1-2.json stage 1: unreadable-record")) << e.label;
    }
}

}  // namespace
