// Stored numbers outside their range read as not stored, once logged per key;
// counts that grow stop at the int limit.
#include "state/StoredRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "tests/state/StoreFixture.h"

namespace {

// Serves as a bad stage state, as the ceiling for the hint count and as a completion count that is
// still valid.
constexpr int kMax = std::numeric_limits<int>::max();

class StoredRangesTest : public StoreTest {};

TEST_F(StoredRangesTest, AStageStateOutsideItsRangeReadsAsLockedAndAddsNothing) {
    GameManager gm;
    gm.modelStageCount = {200, 50};
    PlayerPre::SetLvKey(1, 1, 1, 3);
    PlayerPre::SetLvKey(1, 1, 2, 2);
    // SetLvKey checks the place in the grid but not the state, so these three bad values do reach
    // the store and the reading side has to catch them.
    PlayerPre::SetLvKey(1, 1, 3, kMax);
    PlayerPre::SetLvKey(1, 1, 4, 99);
    PlayerPre::SetLvKey(1, 1, 5, -7);
    // Capture must begin before the first read, because a bad key is logged only that once.
    eng::LogCapture log;
    gm.SetModelRecord(1);
    // Only the good states count: 3 + 2 = 5 stars from two passes.
    EXPECT_EQ(gm.levelsStar[0], 5);
    EXPECT_EQ(gm.stagesPassCounts[0], 2);
    for (int s : {3, 4, 5}) {
        EXPECT_EQ(PlayerPre::GetLvKey(1, 1, s, -1), -1) << s;
        EXPECT_FALSE(PlayerPre::HasLvKey(1, 1, s)) << s;
        EXPECT_EQ(gm.stagesStarCounts(0, s - 1), 4) << "stage " << s << " shows as locked";
    }
    gm.SetModelRecord(1);  // read again: no new lines
    int lines = 0;
    // The three keys have by now been read by two rebuilds and by GetLvKey and HasLvKey, yet the
    // total must stay at one line for each key.
    for (const auto& l : log.Lines()) lines += l.find("outside -1..3") != std::string::npos;
    EXPECT_EQ(lines, 3) << "one line per bad key";
    EXPECT_TRUE(log.Contains("\"1-1-3\" holds 2147483647"));
}

TEST_F(StoredRangesTest, HintCountsNeitherWrapNorGoNegative) {
    GameManager gm;
    gm.set_tipCount(kMax);
    // Plain addition would overflow a signed int here, which is undefined behaviour in C++; the
    // count has to stop at the limit instead.
    gm.AddTips(1);  // a daily win on a full counter
    EXPECT_EQ(gm.tipCount(), kMax);
    gm.set_tipCount(-5);
    EXPECT_EQ(gm.tipCount(), 0);
    // Counting goes on from 0, not from -5, so the three new hints all show.
    gm.AddTips(3);
    EXPECT_EQ(gm.tipCount(), 3);
}

TEST_F(StoredRangesTest, EveryCheckedKeyRefusesWhatLiesOutsideItsRange) {
    struct Case {
        const char* key;
        int bad, good;
    };
    // Many bad values lie just outside the range, such as 4 for a stage state that may be 0 to 3,
    // or 2 for Voice. No good value equals 42, so reading 42 can only mean the default was
    // returned.
    const Case ints[] = {
        {"2-8-50", 4, 0},         {"NormalModeBest-1-2-3", -1, 17}, {"Tip", -1, 0},
        {"Voice", 2, 1},          {"SystemLanguage", -3, 1},        {"Guide2", 5, 1},
        {"NPuzzleLevelCount2", -4, 1}, {"NPuzzleCompleteCount4", -1, kMax}, {"Comment", 7, 1},
    };
    for (const Case& c : ints) {
        store().SetInt(c.key, c.bad);
        EXPECT_EQ(store().GetInt(c.key, 42), 42) << c.key << " = " << c.bad;
        // A good value under the same key must be read again, so a refusal does not block the key
        // for later writes.
        store().SetInt(c.key, c.good);
        EXPECT_EQ(store().GetInt(c.key, 42), c.good) << c.key << " = " << c.good;
    }
    // Keys whose every value means something are read as they are.
    store().SetInt("EveryDay1", 12345);
    EXPECT_EQ(store().GetInt("EveryDay1"), 12345);
    store().SetInt("Vibrate", -9);
    EXPECT_EQ(store().GetInt("Vibrate"), -9);

    // NaN needs its own case: it compares false with every number, so a test for "below the
    // minimum or above the maximum" alone would let it through.
    for (float bad : {std::nanf(""), INFINITY, -2.f, 1e9f}) {
        store().SetFloat("BestTime3", bad);
        EXPECT_EQ(PlayerPre::GetBestTime(3, -1.f), -1.f) << bad;
        store().SetFloat("DilyChallenge+3", bad);
        // A different default from the one above, which shows that the caller's own fallback comes
        // back and not a fixed number.
        EXPECT_EQ(PlayerPre::GetEDBestTime(3, 240.f), 240.f) << bad;
    }
    PlayerPre::SetBestTime(3, 61.25f);
    EXPECT_EQ(PlayerPre::GetBestTime(3, -1.f), 61.25f);
}

}  // namespace
