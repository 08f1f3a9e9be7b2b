// The rating and storing rules of a won stage, and the opening of stages and
// tiers, checked by playing wins through the same calls the result panel makes.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/ui/SelectFixture.h"
#include "state/StageRecord.h"

namespace {

using StageRecordTest = SelectTest;

TEST(StageStars, RatesMovesAgainstTheBestSolution) {
    struct Row {
        const char* label;
        int best, moves, stars;
    } rows[] = {
        {"matches the best", 10, 10, 3},
        {"ratio 10/11 is above 0.9", 10, 11, 3},
        {"ratio 10/12 drops to two", 10, 12, 2},
        {"ratio 10/14 is above 0.7", 10, 14, 2},
        {"ratio 10/15 drops to one", 10, 15, 1},
        {"beats the best", 10, 8, 3},
        {"ratio exactly 0.9 is not above it", 9, 10, 2},
        {"ratio exactly 0.7 is not above it", 7, 10, 1},
        {"a stage without a best solution", 0, 12, 1},
        {"no moves at all", 10, 0, 3},
    };
    for (const Row& r : rows) EXPECT_EQ(StageRecord::Stars(r.best, r.moves), r.stars) << r.label;
}

TEST_F(StageRecordTest, FirstWinStoresStarsAndOpensTheNextStage) {
    Won(1, 1, 6);
    Select(1, 1, 200);
    auto win = StageRecord::RecordWin(1, 1, 7, 13, 10);  // ratio 10/13: two stars
    EXPECT_TRUE(win.firstWin);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 2);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 8, -1), 0);
    EXPECT_EQ(Prefs::Store().GetInt("NormalModeBest-1-1-7", -1), 13);

    // Better stars replace, worse ones keep; the move record keeps the fewest moves.
    win = StageRecord::RecordWin(1, 1, 7, 10, 10);
    EXPECT_TRUE(win.improved);
    EXPECT_FALSE(win.nextStageOpened);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 3);
    StageRecord::RecordWin(1, 1, 7, 30, 10);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 3);
    EXPECT_EQ(Prefs::Store().GetInt("NormalModeBest-1-1-7", -1), 10);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 9, -1), -1);

    // The summary followed the store: one stage more passed, stars raised by one.
    auto& gm = GameManager::Instance();
    EXPECT_EQ(gm.stagesPassCounts[0], 7);
    EXPECT_EQ(gm.levelsStar[0], 6 * 3 + 3);
}

TEST_F(StageRecordTest, AStageBehindAnUnwonOneIsNotStored) {
    Select(2, 1, 50);
    PlayerPre::SetLvKey(2, 1, 1, 0);
    StageRecord::RecordWin(2, 1, 3, 10, 10);  // stage 2 is still locked
    EXPECT_EQ(PlayerPre::GetLvKey(2, 1, 3, -1), -1);
    EXPECT_EQ(PlayerPre::GetLvKey(2, 1, 4, -1), -1);
    EXPECT_EQ(GameManager::Instance().stagesPassCounts[0], 0);
}

// Plays every stage of a tier in order, from the stored results alone, and
// reports the win after which the next tier's stage 1 first had a key.
int WinThatOpensNextTier(int model, int tier, int stages) {
    int opened = 0;
    for (int s = 1; s <= stages; ++s) {
        StageRecord::RecordWin(model, tier, s, 10 + s % 4, 10);
        if (opened == 0 && PlayerPre::HasLvKey(model, tier + 1, 1)) opened = s;
    }
    return opened;
}

TEST_F(StageRecordTest, HalfATierWonOpensTheNextTier) {
    struct Row {
        const char* label;
        int model, tier, stages, opensAt;
    } rows[] = {
        {"UNBLOCK tier 3 opens tier 4 at its 100th win", 1, 3, 200, 100},
        {"ESCAPE tier 1 opens tier 2 at its 25th win", 2, 1, 50, 25},
        {"ESCAPE tier 8 opens no tier 9", 2, 8, 50, 0},
    };
    for (const Row& r : rows) {
        Prefs::SetStore(nullptr);  // a fresh empty store
        Select(r.model, r.tier, r.stages);
        PlayerPre::SetLvKey(r.model, r.tier, 1, 0);
        GameManager::Instance().SetModelRecord(r.model);
        EXPECT_EQ(WinThatOpensNextTier(r.model, r.tier, r.stages), r.opensAt) << r.label;
        if (r.opensAt > 0) {
            EXPECT_EQ(PlayerPre::GetLvKey(r.model, r.tier + 1, 1, -1), 0) << r.label;
        }
        // The last stage opens nothing beyond the tier.
        EXPECT_FALSE(PlayerPre::HasLvKey(r.model, r.tier, r.stages + 1)) << r.label;
        // The summary kept in step equals one rebuilt from the store.
        auto& gm = GameManager::Instance();
        auto passed = gm.stagesPassCounts;
        auto stars = gm.levelsStar;
        gm.SetModelRecord(r.model);
        EXPECT_EQ(gm.stagesPassCounts, passed) << r.label;
        EXPECT_EQ(gm.levelsStar, stars) << r.label;
        EXPECT_EQ(gm.stagesPassCounts[r.tier - 1], r.stages) << r.label;
    }
}

TEST_F(StageRecordTest, ReplayingWithMoreStarsOpensNothing) {
    Won(1, 2, 99, 1);
    Select(1, 2, 200);
    StageRecord::RecordWin(1, 2, 50, 10, 10);  // 1 -> 3 stars on the 99 passed
    EXPECT_FALSE(PlayerPre::HasLvKey(1, 3, 1));
    EXPECT_EQ(PlayerPre::GetLvKey(1, 2, 50, -1), 3);
    StageRecord::RecordWin(1, 2, 100, 10, 10);  // the 100th distinct win
    EXPECT_EQ(PlayerPre::GetLvKey(1, 3, 1, -1), 0);
}

TEST_F(StageRecordTest, TheSummaryIsRebuiltWhenItHoldsTheOtherMode) {
    Select(2, 1, 50);  // the summary now describes ESCAPE
    GameManager::Instance().set_model(1);
    Won(1, 1, 99);
    StageRecord::RecordWin(1, 1, 100, 10, 10);
    EXPECT_EQ(GameManager::Instance().stagesStarCounts.columns(), 200);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 2, 1, -1), 0);
}

TEST_F(StageRecordTest, FirstWinsSendTheMilestoneEvents) {
    Won(1, 2, 4);
    Select(1, 2, 200);
    eng::LogCapture log;
    StageRecord::RecordWin(1, 2, 5, 10, 10);  // 5th of the tier and 5th in all
    EXPECT_TRUE(log.Contains("Complete_Total_Unblock_5"));
    EXPECT_TRUE(log.Contains("Complete_Unblock_Sub_2_005"));
    EXPECT_TRUE(log.Contains("PlayTotalCount : 5"));
    log.Clear();
    StageRecord::RecordWin(1, 2, 5, 10, 10);  // not a first win
    StageRecord::RecordWin(1, 2, 6, 10, 10);  // 6 is in neither table
    EXPECT_FALSE(log.Contains("Complete_Total_Unblock_"));
    EXPECT_FALSE(log.Contains("Complete_Unblock_Sub_"));
}

TEST(LockedTierTip, TextsAsTheMessageBoxShowsThem) {
    EXPECT_EQ(
        StageRecord::LockedTierTipEn(70, "Expert"),
        "Complete <color=#DE7501FF>70</color> more stages\nin <color=#DE7501FF>Expert</color> to unlock.");
    EXPECT_EQ(
        StageRecord::LockedTierTipEn(1, "Novice"),
        "Complete <color=#DE7501FF>1</color> more stage\nin <color=#DE7501FF>Novice</color> to unlock.");
    EXPECT_EQ(StageRecord::LockedTierTipCh(3, "新手"),
              "去解锁，还需要在<color=#DE7501FF><size=32>新手</size></"
              "color>等级中\n再完成<color=#DE7501FF><size=32>3</"
              "size></color>个关卡.");
}

}  // namespace
