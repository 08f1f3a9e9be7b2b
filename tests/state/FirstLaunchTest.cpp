/*
 * Runs the first-launch set-up against different stores and checks what it writes, when it runs
 * again and that it writes in one go. The Launched key is the marker: with it stored the set-up
 * returns false and changes nothing, without it the defaults are written even if some are already
 * there. ExpectFreshInstall holds the defaults the tests share; the language is checked apart
 * because it depends on the argument.
 */
#include "state/FirstLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sqlite/SqlitePreferences.h"
#include "state/PlayerPre.h"
#include "tests/engine/sqlite/TempDir.h"
#include "tests/state/StoreFixture.h"

namespace {

using FirstLaunchTest = StoreTest;

// The fallback -1 differs from each default, so an absent key cannot pass for a stored 0.
void ExpectFreshInstall(eng::Preferences& s) {
    EXPECT_EQ(s.GetInt("Launched", -1), 1);
    EXPECT_EQ(s.GetInt("Tip", -1), 10);
    EXPECT_EQ(s.GetInt("Voice", -1), 1);
    EXPECT_EQ(s.GetInt("Vibrate", -1), 1);
    EXPECT_EQ(s.GetInt("Comment", -1), 0);
    EXPECT_EQ(s.GetInt("1-1-1", -1), 0);
    EXPECT_EQ(s.GetInt("2-1-1", -1), 0);
    // Tier 2 must have no key, because even a stored 0 would mark it as entered.
    EXPECT_FALSE(s.HasKey("1-2-1"));
    for (const char* g : {"Guide1", "Guide2", "Guide3"}) EXPECT_EQ(s.GetInt(g, -1), 0) << g;
    EXPECT_EQ(s.GetFloat("DilyChallenge+2"), 120.f);
    EXPECT_EQ(s.GetFloat("DilyChallenge+3"), 240.f);
    EXPECT_EQ(s.GetFloat("DilyChallenge+4"), 400.f);
    EXPECT_EQ(s.GetFloat("DilyChallenge+5"), 600.f);
}

TEST_F(FirstLaunchTest, FreshInstallGetsItsDefaultsAndLanguage) {
    eng::LogCapture log;
    EXPECT_TRUE(RunFirstLaunchSetUp(true));
    ExpectFreshInstall(store());
    EXPECT_EQ(store().GetInt("SystemLanguage", -1), 1);
    EXPECT_TRUE(log.Contains("初始化为1"));

    // Dropping the store drops the marker too, so the set-up runs afresh, this time for a device
    // that is not in Chinese.
    Prefs::SetStore(nullptr);
    EXPECT_TRUE(RunFirstLaunchSetUp(false));
    EXPECT_EQ(store().GetInt("SystemLanguage", -1), 0);
}

TEST_F(FirstLaunchTest, SecondLaunchChangesNothing) {
    RunFirstLaunchSetUp(false);
    // Each value set here differs from its default (10, 1 and 0), so a rewrite would show.
    store().SetInt("Tip", 3);
    store().SetInt("Voice", 0);
    PlayerPre::SetLvKey(1, 1, 1, 2);

    EXPECT_FALSE(RunFirstLaunchSetUp(true));
    EXPECT_EQ(store().GetInt("Tip"), 3);
    EXPECT_EQ(store().GetInt("Voice", -1), 0);
    EXPECT_EQ(store().GetInt("1-1-1"), 2);
    EXPECT_EQ(store().GetInt("SystemLanguage", -1), 0);
}

TEST_F(FirstLaunchTest, SetUpCutShortRunsAgain) {
    // What a kill half way through leaves: some defaults, no marker.
    store().SetInt("Tip", 10);
    store().SetInt("Voice", 1);
    EXPECT_TRUE(RunFirstLaunchSetUp(false));
    ExpectFreshInstall(store());
}

TEST_F(FirstLaunchTest, DefaultsSurviveARestartOnDisk) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    Prefs::SetStore(std::make_unique<eng::SqlitePreferences>(file));
    ASSERT_TRUE(RunFirstLaunchSetUp(true));
    Prefs::SetStore(nullptr);  // closes the file

    Prefs::SetStore(std::make_unique<eng::SqlitePreferences>(file));
    // The marker is read back from the file, so nothing is written and the values checked next
    // come from disk.
    EXPECT_FALSE(RunFirstLaunchSetUp(true));
    ExpectFreshInstall(store());
}

// Notes each write with whether a batch was open around it.
class BatchNotingStore : public eng::MemoryPreferences {
public:
    void SetInt(const std::string& key, int value) override {
        Note(key);
        MemoryPreferences::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        Note(key);
        MemoryPreferences::SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Note(key);
        MemoryPreferences::SetString(key, value);
    }
    void BeginBatch() override { ++depth, ++batches; }
    // Keeps the outcome of the last batch, which is enough because the test also requires exactly
    // one.
    void EndBatch(bool commit) override { --depth, committed = commit; }
    std::vector<std::string> outside;  // keys written with no batch open
    int writes = 0, depth = 0, batches = 0;
    bool committed = false;

private:
    void Note(const std::string& key) {
        ++writes;
        if (depth == 0) outside.push_back(key);
    }
};

TEST_F(FirstLaunchTest, TheDefaultsAreWrittenAsOneBatch) {
    auto owned = std::make_unique<BatchNotingStore>();
    // Moving the pointer hands over ownership without moving the object, so this reference stays
    // valid while the store is installed.
    BatchNotingStore& s = *owned;
    Prefs::SetStore(std::move(owned));
    ASSERT_TRUE(RunFirstLaunchSetUp(false));
    EXPECT_EQ(s.batches, 1);
    EXPECT_EQ(s.depth, 0);
    EXPECT_TRUE(s.committed);
    EXPECT_GT(s.writes, 10);
    // The message is built only on failure, so front() is not reached with an empty list.
    EXPECT_TRUE(s.outside.empty()) << s.outside.front();
    ExpectFreshInstall(s);
}

}  // namespace
