// The stage summary of one sliding mode, rebuilt from and kept in step with the store.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "tests/state/StoreFixture.h"

namespace {

// Holds a GameManager with no summary loaded. Tests first write stage states to the store and then
// call SetModelRecord, which builds the summary from what is stored at that moment; later store
// writes reach it only through SetStageRecord or another rebuild.
class StageSummaryTest : public StoreTest {
protected:
    // The base SetUp must run first: it swaps in the fresh store that the SetLvKey calls write to.
    void SetUp() override {
        StoreTest::SetUp();
        // Stages per tier for modes 1 and 2; SetModelRecord takes the number of columns from here.
        gm.modelStageCount = {200, 50};
        PlayerPre::SetLvKey(1, 1, 1, 0);  // what a first launch opens
        PlayerPre::SetLvKey(2, 1, 1, 0);
    }
    GameManager gm;
};

// Cells are zero-based, so stage s of tier t sits at (t - 1, s - 1). A cell holds 0 for an open
// stage, 1 to 3 for the stars of a passed one and 4 for a locked one.
TEST_F(StageSummaryTest, FreshInstallHasOnlyTheFirstStageOpen) {
    gm.SetModelRecord(1);
    ASSERT_EQ(gm.stagesStarCounts.rows(), 8);
    ASSERT_EQ(gm.stagesStarCounts.columns(), 200);
    EXPECT_EQ(gm.stagesStarCounts(0, 0), 0);
    int locked = 0;
    for (int t = 0; t < 8; ++t)
        for (int s = 0; s < 200; ++s) locked += gm.stagesStarCounts(t, s) == 4;
    // Everything but the one stage opened in SetUp: 1600 - 1 = 1599 cells.
    EXPECT_EQ(locked, 8 * 200 - 1);
    EXPECT_EQ(gm.passedStagesAmount(), 0);
    EXPECT_EQ(gm.modelStarAmount(), 0);

    gm.SetModelRecord(2);
    EXPECT_EQ(gm.stagesStarCounts.columns(), 50);
    EXPECT_EQ(gm.stagesStarCounts(0, 0), 0);
}

// Tier 1 stores 2 and 0, which makes one pass and 2 stars, as an open stage is no pass. Tier 3
// stores 3 and 1, which makes two passes and 4 stars. The totals are 3 passes and 6 stars.
TEST_F(StageSummaryTest, RebuildCountsPassedStagesAndStarsPerTier) {
    PlayerPre::SetLvKey(1, 1, 1, 2);
    PlayerPre::SetLvKey(1, 1, 2, 0);
    PlayerPre::SetLvKey(1, 3, 7, 3);
    PlayerPre::SetLvKey(1, 3, 8, 1);
    PlayerPre::SetLvKey(2, 1, 1, 3);  // the other mode is not counted
    gm.SetModelRecord(1);
    EXPECT_EQ(gm.stagesPassCounts[0], 1);
    EXPECT_EQ(gm.levelsStar[0], 2);
    EXPECT_EQ(gm.stagesStarCounts(0, 1), 0);
    EXPECT_EQ(gm.stagesStarCounts(0, 2), 4);
    EXPECT_EQ(gm.stagesPassCounts[2], 2);
    EXPECT_EQ(gm.levelsStar[2], 4);
    EXPECT_EQ(gm.passedStagesAmount(), 3);
    EXPECT_EQ(gm.modelStarAmount(), 6);

    // A rebuild for the other mode forgets the first one's counts.
    gm.SetModelRecord(2);
    EXPECT_EQ(gm.passedStagesAmount(), 1);
    EXPECT_EQ(gm.modelStarAmount(), 3);
}

// The keys name stages 3 and 4, so the cells are columns 2 and 3. They must show 4, the locked
// mark, and not the stored number.
TEST_F(StageSummaryTest, DamagedStoredStateShowsLockedAndCountsNothing) {
    Prefs::Store().SetInt("1-1-3", 300);
    Prefs::Store().SetInt("1-1-4", -7);
    gm.SetModelRecord(1);
    EXPECT_EQ(gm.stagesStarCounts(0, 2), 4);
    EXPECT_EQ(gm.stagesStarCounts(0, 3), 4);
}

TEST_F(StageSummaryTest, UpdateFollowsTheStoredState) {
    gm.SetModelRecord(1);
    // Set straight in the cell, so the stage opens without any count moving and the next call
    // starts from state 0.
    gm.stagesStarCounts(0, 4) = 0;  // stage 5 is open

    // SetStageRecord works from the difference between the cell's old state and the new one. Going
    // from 0 to 3 adds one pass and 3 stars; repeating it adds nothing, so a result reported twice
    // is harmless to the counts.
    gm.SetStageRecord(1, 5, 3);
    EXPECT_EQ(gm.stagesPassCounts[0], 1);
    EXPECT_EQ(gm.levelsStar[0], 3);
    gm.SetStageRecord(1, 5, 3);  // the same state again: only the cell
    EXPECT_EQ(gm.stagesPassCounts[0], 1);
    EXPECT_EQ(gm.levelsStar[0], 3);

    gm.SetStageRecord(1, 6, 0);  // opening a locked stage changes no count
    EXPECT_EQ(gm.stagesStarCounts(0, 5), 0);
    EXPECT_EQ(gm.stagesPassCounts[0], 1);
    EXPECT_EQ(gm.levelsStar[0], 3);

    // From 0 to 1 adds a pass and a star, from 1 to 2 only a star. With the 3 stars of stage 5
    // that makes 3 + 1 + 1 = 5 stars and two passes.
    gm.SetStageRecord(1, 6, 1);
    gm.SetStageRecord(1, 6, 2);  // a better result moves the stars by the difference
    EXPECT_EQ(gm.stagesPassCounts[0], 2);
    EXPECT_EQ(gm.levelsStar[0], 5);
}

TEST_F(StageSummaryTest, WinOnAStageLoadedAsLockedCountsAsAPass) {
    // The summary was loaded while stage 2 was locked; the stage was then
    // opened and won without the summary hearing of the opening.
    gm.SetModelRecord(1);
    ASSERT_EQ(gm.stagesStarCounts(0, 1), 4);
    // The old cell is 4, a mark and not a star count. Taken as stars it would give 3 - 4 = -1; it
    // must count as zero, for 3 stars and one pass.
    gm.SetStageRecord(1, 2, 3);
    EXPECT_EQ(gm.stagesPassCounts[0], 1);
    EXPECT_EQ(gm.levelsStar[0], 3);
    // SetStageRecord has updated only the summary being compared, so the test stores the same win
    // itself. A second manager then rebuilds from the store, and both routes must agree on every
    // tier.
    PlayerPre::SetLvKey(1, 1, 2, 3);
    GameManager rebuilt;
    rebuilt.modelStageCount = {200, 50};
    rebuilt.SetModelRecord(1);
    EXPECT_EQ(rebuilt.levelsStar, gm.levelsStar);
    EXPECT_EQ(rebuilt.stagesPassCounts, gm.stagesPassCounts);
}

// The refused calls cover a summary not yet loaded, tiers 0 and 9 around the valid 1 to 8, and
// stage 201, one past the last. A refused mode keeps the summary already loaded, hence still 200
// columns.
TEST_F(StageSummaryTest, BadRequestsAreLoggedAndChangeNothing) {
    eng::LogCapture log;
    gm.SetStageRecord(1, 1, 3);  // nothing loaded yet
    gm.SetModelRecord(1);
    gm.SetStageRecord(9, 1, 3);
    gm.SetStageRecord(1, 201, 3);
    gm.SetStageRecord(0, 1, 3);
    gm.SetModelRecord(3);
    EXPECT_EQ(gm.stagesStarCounts.columns(), 200);
    EXPECT_EQ(gm.passedStagesAmount(), 0);
    EXPECT_TRUE(log.Contains("outside the loaded summary"));
    EXPECT_TRUE(log.Contains("mode 3 has no tiers"));
}

TEST_F(StageSummaryTest, DailyChallengeNeedsAllThreeGuidesAndAnOpenChallenge) {
    struct Row {
        const char* label;
        std::array<int, 3> guide, everyDay;
        bool offered;
    };
    const Row rows[] = {
        {"fresh install", {0, 0, 0}, {0, 0, 0}, false},
        {"mode 3 not guided", {1, 1, 0}, {1, 1, 1}, false},
        {"guided, one open", {1, 1, 1}, {0, 1, 0}, true},
        {"guided, all done", {1, 1, 1}, {0, 0, 0}, false},
        {"guided, flags other than 1", {1, 1, 1}, {2, 2, 2}, false},
    };
    // Each row writes all six keys, so nothing carries over from the row before. The row of 2s
    // shows that a challenge is open only at exactly 1, not at any nonzero value.
    for (const Row& row : rows) {
        for (int n = 1; n <= 3; ++n) {
            Prefs::Store().SetInt(PlayerPre::GuideKey(n), row.guide[n - 1]);
            Prefs::Store().SetInt(PlayerPre::EveryDayKey(n), row.everyDay[n - 1]);
        }
        EXPECT_EQ(gm.DailyChallenge(), row.offered) << row.label;
    }
}

TEST_F(StageSummaryTest, PlayCountStartsAtZeroOnInit) {
    gm.set_playCount(12);
    gm.OnInit();
    EXPECT_EQ(gm.playCount(), 0);
    EXPECT_EQ(gm.modelStageCount[0], 200);
    EXPECT_EQ(gm.modelStageCount[1], 50);
}

}  // namespace
