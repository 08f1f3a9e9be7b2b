// The saved game of an unfinished sliding stage: written and read back whole,
// and every damaged or stale save refused with its reason.

#include "play/SlidingSave.h"

#include <gtest/gtest.h>

namespace {

using BO = BlockOrientation;

// UNBLOCK: the escape block in row 2, a vertical block in column 3, an obstacle.
Level Stage() {
    Level l({SliderData::Straight(0, BO::Horizontal, {2, 0}, 2), SliderData::Straight(1, BO::Vertical, {1, 3}, 2)},
            {SliderData::Straight(10, BO::None, {5, 5}, 1)});
    l.bestStep = 2;
    return l;
}

// A save that agrees with the stage in every part, so a test can spoil one thing at a time. The
// vertical block has gone from (1, 3) to (3, 3) in one move, and the undo record holds that
// block's index and the cell it left. Each entry in blocks is a block's first cell only.
SlidingSave Saved(const Level& stage) {
    SlidingSave s;
    s.tier = 1, s.stage = 2, s.stageHash = StageHash(stage), s.moves = 1;
    s.blocks = {{2, 0}, {3, 3}};
    s.undo = {{1, {1, 3}}};
    return s;
}

TEST(SlidingSave, WritesAndReadsBackAndPlacesTheBlocks) {
    const Level stage = Stage();
    const SlidingSave save = Saved(stage);
    std::string why;
    const auto read = ReadSlidingSave(WriteSlidingSave(save), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->moves, 1);
    EXPECT_EQ(read->blocks, save.blocks);
    EXPECT_EQ(read->undo, save.undo);
    const auto placed = PlaceSavedBlocks(stage, 1, *read, why);
    ASSERT_TRUE(placed) << why;
    // The save holds only (3, 3); the second cell comes from the stage's block, which is vertical
    // and two cells long.
    EXPECT_EQ(placed->sliders[1].occupa, (std::vector<Cell>{{3, 3}, {4, 3}}));
    EXPECT_EQ(placed->sliders[0].occupa, stage.sliders[0].occupa);
    EXPECT_EQ(placed->obstacles, stage.obstacles);
}

TEST(SlidingSave, DamagedOrStaleSavesAreRefused) {
    const Level stage = Stage();
    // These texts fail while being read, before any stage is involved. The misfits further down
    // are well-formed saves that fail only against the stage.
    struct Row {
        const char* label;
        std::string text;
    } unreadable[] = {
        {"not JSON", "{\"tier\":1,"},
        {"a missing member", R"({"tier":1,"stage":2,"moves":1,"blocks":[],"undo":[]})"},
        {"a fraction", R"({"tier":1.5,"stage":2,"stageHash":"x","moves":1,"blocks":[{"x":0,"y":0}],"undo":[]})"},
        {"negative moves", R"({"tier":1,"stage":2,"stageHash":"x","moves":-3,"blocks":[{"x":0,"y":0}],"undo":[]})"},
    };
    std::string why;
    for (const Row& r : unreadable) EXPECT_FALSE(ReadSlidingSave(r.text, why)) << r.label;

    // Each function spoils one part of a fitting save. With (2, 2) and (1, 3), for example, the
    // escape block covers (2, 2) and (2, 3) while the vertical one covers (1, 3) and (2, 3), so
    // they share (2, 3). The last row has two undo records for a single counted move.
    struct Misfit {
        const char* label;
        void (*damage)(SlidingSave&);
    } misfits[] = {
        {"the level file changed", [](SlidingSave& s) { s.stageHash = "0000000000000000"; }},
        {"a block too few", [](SlidingSave& s) { s.blocks.pop_back(); }},
        {"a vertical block off its column", [](SlidingSave& s) { s.blocks[1] = {1, 4}; }},
        {"the escape block off its row", [](SlidingSave& s) { s.blocks[0] = {3, 0}; }},
        {"a block off the board", [](SlidingSave& s) { s.blocks[1] = {5, 3}; }},
        {"two blocks on one cell", [](SlidingSave& s) { s.blocks = {{2, 2}, {1, 3}}; }},
        {"an undo naming no block", [](SlidingSave& s) { s.undo = {{7, {0, 0}}}; }},
        {"more undo records than moves", [](SlidingSave& s) { s.undo.push_back({0, {2, 0}}); }},
    };
    for (const Misfit& m : misfits) {
        SlidingSave s = Saved(stage);
        m.damage(s);
        // Cleared for each row, so a reason left by an earlier refusal cannot pass for this one.
        why.clear();
        EXPECT_FALSE(PlaceSavedBlocks(stage, 1, s, why)) << m.label;
        EXPECT_FALSE(why.empty()) << m.label;
    }
}

}  // namespace
