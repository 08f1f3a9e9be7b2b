/*
 * Checks the daily challenge draw in two ways. The range tests run the draws over thousands of
 * seeds and compare the full set of tiers, stages or board levels they give with the expected one.
 * The start tests write small level files and progress keys, call DailyDraw::Start and read the
 * outcome both from the shared GameManager and from the store. The two must agree, because a
 * second start on the same day takes its stage from the stored text.
 */
#include "state/DailyDraw.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "tests/state/AssetsFixture.h"

namespace {

using DailyDraw::StagePick;

// Every value the draw gave over many seeds, so a range that is one too wide
// or too narrow at either end shows.
template <class F>
std::set<int> Values(F draw) {
    std::set<int> seen;
    // The widest range expected here has 200 values, so an even draw gives each about 15 times in
    // 3000 seeds. Comparing the whole set then shows both ends reached and nothing outside them.
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        // A new generator for each seed, so a result depends on its seed alone and not on how many
        // draws came before it.
        TileRandom random(seed);
        seen.insert(draw(random));
    }
    return seen;
}

// Both ends are included: Range(26, 50) holds 25 values.
std::set<int> Range(int from, int to) {
    std::set<int> all;
    for (int v = from; v <= to; ++v) all.insert(v);
    return all;
}

// One player's progress, the challenge started (1 unblock, 2 escape) and the inclusive ranges
// expected from it. The player text also becomes the test's name, so it must stay unique.
struct StageRow {
    const char* player;
    int enteredTiers;  // UNBLOCK tiers 1..n have their stage 1 stored
    int challenge;
    int tierFrom, tierTo, stageFrom, stageTo;
};

class DailyStageDraw : public StoreTest, public ::testing::WithParamInterface<StageRow> {};

TEST_P(DailyStageDraw, TierAndStageRanges) {
    const StageRow& row = GetParam();
    // The stored value 0 is enough, because the presence of the key marks a tier as entered.
    for (int tier = 1; tier <= row.enteredTiers; ++tier) PlayerPre::SetLvKey(1, tier, 1, 0);
    PlayerPre::SetLvKey(2, 8, 1, 3);  // ESCAPE progress is not what the draw reads
    const int first = DailyDraw::FirstUnenteredTier();
    // 0 stands for "no locked tier": with 2 tiers entered the first locked one is 3, with all 8
    // entered the result is 0 and not 9.
    EXPECT_EQ(first, row.enteredTiers == 8 ? 0 : row.enteredTiers + 1);
    // Both checks below draw the whole pick from the same seeds and keep one field of it.
    auto pick = [&](TileRandom& r) { return DailyDraw::DrawStage(row.challenge, first, r); };
    EXPECT_EQ(Values([&](TileRandom& r) { return pick(r).level; }), Range(row.tierFrom, row.tierTo));
    EXPECT_EQ(Values([&](TileRandom& r) { return pick(r).stage; }), Range(row.stageFrom, row.stageTo));
}

// While tier n is locked the draw is tier n-1, from the upper half of its stages: 101-200 for
// unblock, 26-50 for escape. With no key at all it stays at tier 1 instead of falling to 0. Once
// all eight tiers are entered, the draw covers the tier's whole stage range and the upper tiers,
// from 5 for unblock and from 4 for escape.
INSTANTIATE_TEST_SUITE_P(Players, DailyStageDraw,
                         ::testing::Values(StageRow{"no key at all, unblock", 0, 1, 1, 1, 101, 200},
                                           StageRow{"first launch, unblock", 1, 1, 1, 1, 101, 200},
                                           StageRow{"first launch, escape", 1, 2, 1, 1, 26, 50},
                                           StageRow{"tier 3 locked, unblock", 2, 1, 2, 2, 101, 200},
                                           StageRow{"tier 3 locked, escape", 2, 2, 2, 2, 26, 50},
                                           StageRow{"tier 8 locked, unblock", 7, 1, 7, 7, 101, 200},
                                           StageRow{"all tiers, unblock", 8, 1, 5, 8, 1, 200},
                                           StageRow{"all tiers, escape", 8, 2, 4, 8, 1, 50}),
                         [](const auto& info) {
                             std::string name = info.param.player;
                             // gtest takes only letters, digits and underscores in these names, so
                             // "tier 3 locked, escape" becomes "tier_3_locked__escape". The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The upper end follows the best solved level but is held between 2 and 5: a best of 0 or 1 still
// gives level 2, 4 gives 2 to 4, and 8 gives no more than 5.
TEST(DailyBoardDraw, LevelRangeFollowsTheBestSolvedLevel) {
    struct Row {
        int highest;
        std::set<int> levels;
    } rows[] = {{0, {2}},       {1, {2}},         {2, {2}},        {3, {2, 3}},
                {4, {2, 3, 4}}, {5, Range(2, 5)}, {8, Range(2, 5)}};
    for (const Row& row : rows)
        EXPECT_EQ(Values([&](TileRandom& r) { return DailyDraw::DrawBoardLevel(row.highest, r); }),
                  row.levels)
            << "highest solved level " << row.highest;
}

TEST_F(StoreTest, HighestSolvedBoardLevelSkipsUnsolvedLevels) {
    EXPECT_EQ(DailyDraw::HighestSolvedBoardLevel(), 0);
    PlayerPre::SetBestTime(4, 31.5f);
    // A best time of 0 counts as unsolved, so level 6 is passed over and the answer stays 4.
    PlayerPre::SetBestTime(6, 0);
    EXPECT_EQ(DailyDraw::HighestSolvedBoardLevel(), 4);
}

TEST(DailyStageText, RoundTripAndRefusals) {
    EXPECT_EQ(DailyDraw::FormatStage({3, 157}), "3-157");
    EXPECT_EQ(DailyDraw::ParseStage(1, "3-157"), (StagePick{3, 157}));
    // Covers a missing part, text after the number, tiers 0 and 9 just outside 1-8, stages 0 and
    // 201 just outside 1-200, inner spaces and letters. A text is refused whole, not read as far
    // as it goes.
    for (const char* bad : {"", "3", "3-", "-157", "3-157x", "0-5", "9-5", "3-0", "3-201", "3 - 15", "a-b"})
        EXPECT_FALSE(DailyDraw::ParseStage(1, bad).has_value()) << bad;
    EXPECT_FALSE(DailyDraw::ParseStage(2, "3-51").has_value());  // ESCAPE tiers hold 50 stages
}

// Starting challenges against the stored keys, with level files of our own.
class DailyStart : public AssetsTest {
protected:
    // The level files hold no stages; they are there so that Start finds one for each mode and
    // tier. Tiers 1 and 2 are entered, so tier 3 is the first locked one and a draw lands on tier
    // 2.
    void SetUp() override {
        AssetsTest::SetUp();
        for (int tier = 1; tier <= 8; ++tier)
            for (int mode : {1, 2})
                Write("LevelData/" + std::to_string(mode) + "-" + std::to_string(tier) + ".json",
                      "{\"Items\":[]}");
        PlayerPre::SetLvKey(1, 1, 1, 0);
        PlayerPre::SetLvKey(1, 2, 1, 0);
        gm().set_ed(false);
    }
    GameManager& gm() { return GameManager::Instance(); }
};

TEST_F(DailyStart, SlidingDrawIsKeptForTheDay) {
    TileRandom first(7);
    ASSERT_TRUE(DailyDraw::Start(1, "2027-01-05", first));
    EXPECT_TRUE(gm().ed());
    EXPECT_EQ(gm().model(), 1);
    EXPECT_EQ(gm().rewardCount, 1);
    EXPECT_EQ(gm().level(), 2);
    EXPECT_GE(gm().stage(), 101);
    const std::string stored = store().GetString(PlayerPre::EdLevelKey(1), "");
    EXPECT_EQ(stored, DailyDraw::FormatStage({gm().level(), gm().stage()}));
    EXPECT_EQ(store().GetString(PlayerPre::everyDay, ""), "2027-01-05");

    // Back to the menu, a different random state, the same stage.
    gm().set_ed(false);
    // Moves the stage off the drawn one, which is at least 101, so the loop shows Start restoring
    // it.
    gm().set_stage(1);
    // A redraw would have to hit the same one of 100 stages for all three seeds to pass.
    for (uint32_t seed : {1u, 2u, 3u}) {
        TileRandom other(seed);
        ASSERT_TRUE(DailyDraw::Start(1, "2027-01-05", other));
        EXPECT_EQ(DailyDraw::FormatStage({gm().level(), gm().stage()}), stored);
    }

    // Challenge 2 has its own key, so it is drawn anew on the same day, from tier 2's stages
    // 26-50.
    TileRandom r(9);
    ASSERT_TRUE(DailyDraw::Start(2, "2027-01-05", r));
    EXPECT_EQ(gm().model(), 2);
    EXPECT_EQ(gm().rewardCount, 2);
    EXPECT_EQ(gm().level(), 2);
    EXPECT_GE(gm().stage(), 26);
    EXPECT_LE(gm().stage(), 50);
}

TEST_F(DailyStart, UnreadableStoredDrawIsDrawnAgain) {
    // Tier 9 does not exist, so the text cannot be parsed. Start has to log it, draw again and
    // overwrite the key.
    store().SetString(PlayerPre::EdLevelKey(2), "9-99");
    eng::LogCapture log;
    TileRandom r(3);
    ASSERT_TRUE(DailyDraw::Start(2, "2027-01-05", r));
    EXPECT_TRUE(log.Contains("9-99"));
    EXPECT_EQ(gm().level(), 2);
    EXPECT_EQ(store().GetString(PlayerPre::EdLevelKey(2), ""), DailyDraw::FormatStage({2, gm().stage()}));
}

TEST_F(DailyStart, MissingLevelFileStartsNothingAndStoresNothing) {
    PlayerPre::SetLvKey(1, 3, 1, 0);
    std::filesystem::remove(root() / "LevelData/1-3.json");
    PlayerPre::SetLvKey(1, 4, 1, 0);  // tier 5 locked: the draw is tier 4
    std::filesystem::remove(root() / "LevelData/1-4.json");
    eng::LogCapture log;
    TileRandom r(3);
    // Start fails before it sets the daily flag or stores the stage and the day, so no
    // half-started challenge is left behind.
    EXPECT_FALSE(DailyDraw::Start(1, "2027-01-05", r));
    EXPECT_FALSE(gm().ed());
    EXPECT_EQ(store().GetString(PlayerPre::EdLevelKey(1), ""), "");
    EXPECT_EQ(store().GetString(PlayerPre::everyDay, ""), "");
    EXPECT_TRUE(log.Contains("no level file"));
    EXPECT_FALSE(DailyDraw::Start(4, "2027-01-05", r));
}

TEST_F(DailyStart, BoardLevelIsDrawnOnceAndKeptWithTheGame) {
    // A best solved level of 4 makes the range 2 to 4.
    PlayerPre::SetBestTime(4, 80);
    TileRandom r(11);
    ASSERT_TRUE(DailyDraw::Start(3, "2027-01-05", r));
    const int level = gm().level();
    EXPECT_GE(level, 2);
    EXPECT_LE(level, 4);
    EXPECT_EQ(store().GetInt(PlayerPre::edNPuzzleLevel, 0), level);
    EXPECT_EQ(gm().model(), 3);
    EXPECT_EQ(gm().stage(), 1);
    EXPECT_EQ(gm().rewardCount, 3);
    for (uint32_t seed : {1u, 2u, 5u}) {
        TileRandom other(seed);
        // Seeds 1 and 2 run with a saved game, seed 5 with none. The stored level is kept either
        // way, so it does not hang on a game having been saved.
        store().SetString(PlayerPre::edNPuzzleGameSave, seed == 5 ? "" : "a game");
        ASSERT_TRUE(DailyDraw::Start(3, "2027-01-05", other));
        EXPECT_EQ(gm().level(), level) << seed;
    }
}

// A stored level that is refused is drawn again, and the saved game and board that belonged to it
// are emptied, since they would not fit the new level.
TEST_F(DailyStart, BoardLevelThatIsNoLevelDropsTheGame) {
    struct Row {
        int stored;
        const char* save;
    } rows[] = {{12, "a game"}, {0, "a game"}, {-1, "a game"}, {9, ""}};
    for (const Row& row : rows) {
        store().SetInt(PlayerPre::edNPuzzleLevel, row.stored);
        store().SetString(PlayerPre::edNPuzzleGameSave, row.save);
        store().SetString(PlayerPre::EdLevelKey(3), "a board");
        TileRandom r(1);
        ASSERT_TRUE(DailyDraw::Start(3, "2027-01-05", r));
        // No best time is stored, so the range is level 2 alone and the redraw can be checked
        // exactly.
        EXPECT_EQ(gm().level(), 2) << row.stored;
        EXPECT_EQ(store().GetInt(PlayerPre::edNPuzzleLevel, 0), 2) << row.stored;
        // The fallback "x" tells an emptied key from an absent one.
        EXPECT_EQ(store().GetString(PlayerPre::edNPuzzleGameSave, "x"), "") << row.stored;
        EXPECT_EQ(store().GetString(PlayerPre::EdLevelKey(3), "x"), "") << row.stored;
    }
}

}  // namespace
