/*
 * Pins the names under which player values are stored and the limits on writing stage states. Key
 * builders are compared with literal strings; then values set through PlayerPre are read back both
 * by its getters and straight from store(), so a wrong key shared by a setter and its getter would
 * still show. The fixture supplies a fresh store for each test, so a key the test has not written
 * reads as absent.
 */
#include "state/PlayerPre.h"

#include <gtest/gtest.h>

#include "tests/state/StoreFixture.h"

namespace {

using PlayerPreTest = StoreTest;

// The literals matter to the letter, "DilyChallenge+3" included: a value saved under one spelling
// is not found under another.
TEST_F(PlayerPreTest, ComposedKeys) {
    struct Row {
        std::string got, want;
    } rows[] = {
        {PlayerPre::LvKey(1, 3, 12), "1-3-12"},
        {PlayerPre::NmBestKey(1, 3, 12), "NormalModeBest-1-3-12"},
        {PlayerPre::EveryDayKey(2), "EveryDay2"},
        {PlayerPre::EdLevelKey(3), "EDLevel3"},
        {PlayerPre::NPuzzleGameSaveKey(4), "NPuzzleGameSave4"},
        {PlayerPre::GuideKey(1), "Guide1"},
        {PlayerPre::NPuzzleCompleteCountKey(8), "NPuzzleCompleteCount8"},
        {PlayerPre::NPuzzleLevelCountKey(5), "NPuzzleLevelCount5"},
        {PlayerPre::BestTimeKey(4), "BestTime4"},
        {PlayerPre::EDBestTimeKey(3), "DilyChallenge+3"},
        {PlayerPre::edNPuzzleGameSave, "EveryDayNPuzzleGameSave"},
        {PlayerPre::edNPuzzleLevel, "DailyChallengeLevel"},
        {PlayerPre::voiceState, "Voice"},
        {PlayerPre::tipCount, "Tip"},
        {PlayerPre::sysLan, "SystemLanguage"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST_F(PlayerPreTest, SetLvKeyWritesOnlyInsideTheGrid) {
    // These rows step just past the limits: mode 0 and 3, level 0 and 9, lv 0 and 201. Together
    // with the two accepted corners below they fix the grid at modes 1 to 2, levels 1 to 8 and lv
    // 1 to 200.
    struct Row {
        int mode, level, lv;
    } refused[] = {{1, 1, 201}, {1, 1, 0}, {3, 1, 1}, {0, 1, 1}, {1, 9, 1}, {1, 0, 1}, {-1, -1, -1}};
    for (const Row& r : refused) {
        PlayerPre::SetLvKey(r.mode, r.level, r.lv, 0);
        EXPECT_FALSE(store().HasKey(PlayerPre::LvKey(r.mode, r.level, r.lv)))
            << PlayerPre::LvKey(r.mode, r.level, r.lv);
    }
    PlayerPre::SetLvKey(2, 8, 200, 3);
    PlayerPre::SetLvKey(1, 1, 1, 0);
    EXPECT_EQ(store().GetInt("2-8-200", -1), 3);
    // The default of -1 keeps a stored 0 apart from no entry at all, which a default of 0 would
    // hide.
    EXPECT_EQ(PlayerPre::GetLvKey(2, 8, 200, -1), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 1, -1), 0);   // open, not passed
    EXPECT_EQ(PlayerPre::GetLvKey(1, 2, 1, -1), -1);  // locked
    EXPECT_TRUE(PlayerPre::HasLvKey("2", 8, 200));
    EXPECT_TRUE(PlayerPre::HasLvKey(1, 1, 1));
    EXPECT_FALSE(PlayerPre::HasLvKey("1", 2, 1));
}

TEST_F(PlayerPreTest, TimesAndVoiceUseTheirKeysAndKinds) {
    EXPECT_EQ(PlayerPre::GetVoiceState(), 0);
    EXPECT_EQ(PlayerPre::GetBestTime(4, -1.f), -1.f);
    PlayerPre::SetVoiceState(1);
    PlayerPre::SetBestTime(4, 95.3f);
    PlayerPre::SetEDBestTime(3, 240.f);

    EXPECT_EQ(store().GetInt("Voice"), 1);
    EXPECT_EQ(store().GetFloat("BestTime4"), 95.3f);
    EXPECT_EQ(store().GetFloat("DilyChallenge+3"), 240.f);
    EXPECT_EQ(PlayerPre::GetBestTime(4, 0.f), 95.3f);
    EXPECT_EQ(PlayerPre::GetEDBestTime(3, 0.f), 240.f);
    EXPECT_EQ(PlayerPre::GetEDBestTime(2, 0.f), 0.f);
    // Getting the default back shows that the kind of a value counts in the lookup: 95.3 is not
    // cut down to 95.
    EXPECT_EQ(store().GetInt("BestTime4", -7), -7);  // a float, not an int
}

}  // namespace
