// The application root: start-up, the ad-break gate, the background rule, the rating
// prompt, vibration and the leaderboard lines.
#include "state/GameFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Log.h"
#include "services/Background.h"
#include "state/GameManager.h"
#include "state/Leaderboard.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/SysLanManager.h"
#include "state/VoiceManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/state/StoreFixture.h"

namespace {

// A panel stack of names: the last entry is the top.
struct FakePanels : PanelStackView {
    std::vector<std::string> stack;
    std::vector<std::string> pushed;
    std::optional<std::string> TopPanel() const override {
        // An empty stack gives no value, which is how the ad-break test shows "no panel open".
        return stack.empty() ? std::nullopt : std::optional(stack.back());
    }
    bool OnStack(std::string_view type) const override {
        return std::find(stack.begin(), stack.end(), type) != stack.end();
    }
    // Each request is noted, also for a panel that is already up, while the stack takes a type
    // once. Tests read pushed for what the root asked and stack for what is open.
    void PushPanel(std::string_view type) override {
        pushed.emplace_back(type);
        if (!OnStack(type)) stack.emplace_back(type);
    }
};

// Every key written through the store, in memory.
struct WriteLog : eng::MemoryPreferences {
    // A set, so a key written twice counts once and the order of writes does not matter.
    std::set<std::string> written;
    void SetInt(const std::string& k, int v) override { written.insert(k), MemoryPreferences::SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override {
        written.insert(k), MemoryPreferences::SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        written.insert(k), MemoryPreferences::SetString(k, v);
    }
};

// Runs a root on a fake panel stack and an in-memory audio device. GameManager, PlayPause and
// Frame are shared between tests, so the fixture puts back the state these tests touch.
class GameFacadeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        eng::Frame::Reset();
        auto& gm = GameManager::Instance();
        gm.set_model(0), gm.set_level(0), gm.set_stage(0), gm.set_ed(false);
        gm.tragetPattern = false;
        facade.SetPanels(&panels);
    }
    void TearDown() override {
        // A hold left by a test would keep play stopped in the next one.
        PlayPause::Main().Reset();
        eng::Frame::Reset();
        StoreTest::TearDown();
    }
    void Select(int model, int level, int stage) {
        auto& gm = GameManager::Instance();
        gm.set_model(model), gm.set_level(level), gm.set_stage(stage);
    }
    FakePanels panels;
    eng::MemoryAudioDevice audio;  // outlives the sound player the root makes
    // Members are destroyed in reverse order, so the root has to stay below the panels and the
    // device it was given pointers to.
    GameFacade facade;
};

TEST_F(GameFacadeTest, FirstLaunchWritesExactlyItsKeysAndASecondLaunchWritesNone) {
    auto owned = std::make_unique<WriteLog>();
    // The store owns the log after the move; the raw pointer is good while that store stays
    // installed, here until the end of the test.
    WriteLog* log = owned.get();
    Prefs::SetStore(std::move(owned));
    facade.SetAudioDevice(&audio);

    facade.Awake(true);
    facade.Start();
    // The whole set is compared, so an extra key fails just as a missing one does.
    const std::set<std::string> expected{
        "Launched",       "1-1-1",           "2-1-1",           "Voice",           "Tip",
        "Comment",        "Vibrate",         "Guide1",          "Guide2",          "Guide3",
        "SystemLanguage", "DilyChallenge+2", "DilyChallenge+3", "DilyChallenge+4", "DilyChallenge+5"};
    EXPECT_EQ(log->written, expected);
    EXPECT_EQ(log->GetFloat("DilyChallenge+3"), 240.f);
    EXPECT_EQ(facade.language(), Language::Chinese);
    EXPECT_EQ(facade.targetFrameRate, 60);
    EXPECT_FALSE(facade.multiTouchEnabled);
    EXPECT_EQ(panels.pushed, std::vector<std::string>{"GameStart"});
    EXPECT_TRUE(SysLanManager::Instance().IsChinese());
    EXPECT_TRUE(facade.isVoice());

    // Forgets the first launch, so a key found later was written by the second root.
    log->written.clear();
    facade.DestroyManager();
    GameFacade second;
    second.SetPanels(&panels);
    second.Awake(false);  // a device now in English does not change the stored language
    second.Start();
    EXPECT_TRUE(log->written.empty());
    EXPECT_EQ(second.language(), Language::Chinese);
    second.DestroyManager();
}

TEST_F(GameFacadeTest, AdBreakGate) {
    struct Row {
        const char* label;
        const char* top;  // nullptr: no panel open
        int model, level, stage;
        int guide2;
        bool allowed;
    };
    // The gate opens only when Guide2 is set and a panel is open that is not Setting, Pause or
    // MovieFree. Stage 1 of tier 1 is held back in modes 1 and 2 as the tutorial: 2-1-1 is
    // refused, while 1-1-2 and 3-1-1 are allowed.
    const Row rows[] = {
        {"no walk-through yet, result panel", "GameOver", 1, 1, 3, 0, false},
        {"no walk-through yet, start menu", "GameStart", 0, 0, 0, 0, false},
        {"walk-through done, result panel", "GameOver", 1, 1, 3, 1, true},
        {"walk-through done, number-tile result", "Mode3Over", 3, 1, 1, 1, true},
        {"tutorial stage of mode 1", "Game", 1, 1, 1, 1, false},
        {"tutorial stage of mode 2", "Game", 2, 1, 1, 1, false},
        {"mode 1, tier 1, stage 2", "Game", 1, 1, 2, 1, true},
        {"mode 3, level 1, stage 1", "Game", 3, 1, 1, 1, true},
        {"settings on top", "Setting", 1, 2, 5, 1, false},
        {"pause on top", "Pause", 1, 2, 5, 1, false},
        {"free hints on top", "MovieFree", 1, 2, 5, 1, false},
        {"no panel open", nullptr, 1, 2, 5, 1, false},
    };
    for (const Row& row : rows) {
        panels.stack.clear();
        if (row.top) panels.stack.push_back(row.top);
        Select(row.model, row.level, row.stage);
        store().SetInt("Guide2", row.guide2);
        EXPECT_EQ(facade.EnableShowInter(), row.allowed) << row.label;
    }
    // A refusal has to leave its reason in the log. The second text says that no interstitial is
    // shown because the first stage has not been passed.
    eng::LogCapture log;
    panels.stack = {"GameStart"};
    store().SetInt("Guide2", 0);
    facade.EnableShowInter();
    EXPECT_TRUE(log.Contains("toppanel uiType GameStart"));
    EXPECT_TRUE(log.Contains("不显示插屏，第一关未通过 GameStart"));
}

TEST_F(GameFacadeTest, ReturnFromTheBackgroundPausesOnlyARunningGame) {
    struct Row {
        const char* label;
        std::vector<std::string> stack;
        bool stopped;  // play is stopped (the clock's time scale 0)
        bool targetPattern;
        bool pauses;
    };
    // Pause comes up only when Game is the top panel and the clock runs. The one exception is the
    // number-tile target view: it stops the clock too, but the game behind it is still in play, so
    // tragetPattern lets the pause through.
    const Row rows[] = {
        {"running stage", {"Game"}, false, false, true},
        {"start menu", {"GameStart"}, false, false, false},
        {"result panel over the game", {"Game", "GameOver"}, false, false, false},
        {"number-tile result", {"Game", "Mode3Over"}, false, false, false},
        {"pause already up", {"Game", "Pause"}, false, false, false},
        {"free hints up", {"Game", "MovieFree"}, false, false, false},
        {"dialog inside the game (clock stopped)", {"Game"}, true, false, false},
        {"number-tile target view (clock stopped)", {"Game"}, true, true, true},
    };
    facade.Start();
    for (const Row& row : rows) {
        panels.stack = row.stack;
        // Drops the requests from start-up and earlier rows, so a Pause found below belongs to
        // this row.
        panels.pushed.clear();
        // Lifts the previous row's hold, so a row starts with a running clock unless it asks for a
        // stopped one.
        PlayPause::Main().Reset();
        if (row.stopped) PlayPause::Main().Hold(PauseReason::Covered);
        GameManager::Instance().tragetPattern = row.targetPattern;
        Services::OnApplicationPause(true);
        Services::OnApplicationPause(false);
        // Looks at the requests and not at the stack, because in the "pause already up" row Pause
        // is on the stack from the start.
        const bool paused =
            std::find(panels.pushed.begin(), panels.pushed.end(), "Pause") != panels.pushed.end();
        EXPECT_EQ(paused, row.pauses) << row.label;
    }
    facade.DestroyManager();
}

TEST_F(GameFacadeTest, RatingPromptEveryTwentiethGameOutsideTheDailyChallenge) {
    store().SetInt("Comment", 0);
    // The first 19 calls only count; the 20th asks for the prompt and sets the count back to 0.
    for (int i = 1; i <= 19; ++i) facade.ShowCommet();
    EXPECT_TRUE(panels.pushed.empty());
    facade.ShowCommet();
    EXPECT_EQ(panels.pushed, std::vector<std::string>{"Comment"});
    EXPECT_EQ(GameManager::Instance().playCount(), 0);

    GameManager::Instance().set_ed(true);
    // 25 calls are more than the 20 needed, so games counted during the daily challenge would show
    // up as a second prompt.
    for (int i = 0; i < 25; ++i) facade.ShowCommet();
    GameManager::Instance().set_ed(false);
    store().SetInt("Comment", 1);
    // With Comment at 1 the calls neither prompt nor count, so the total stays at one push and the
    // count at 0.
    for (int i = 0; i < 25; ++i) facade.ShowCommet();
    EXPECT_EQ(panels.pushed.size(), 1u);
    EXPECT_EQ(GameManager::Instance().playCount(), 0);
}

// Built on the services fixture because the vibration is read at the platform, the last point it
// reaches.
class FacadeVibrateTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // SetStore returns the store it replaces. Keeping it lets TearDown put it back, so the
        // global store ends up as it was found.
        previous_ = Prefs::SetStore(nullptr);
        StartServices();
    }
    void TearDown() override {
        Prefs::SetStore(std::move(previous_));
        ServicesTest::TearDown();
    }
    std::unique_ptr<eng::Preferences> previous_;
};

TEST_F(FacadeVibrateTest, VibratesOnlyWhenSwitchedOnWhateverTheStrength) {
    GameFacade facade;
    facade.set_isVibrate(false);
    facade.Vibrate(2);
    // Switched off means no call reaches the platform, not a vibration of zero length.
    EXPECT_TRUE(platform->vibrations.empty());
    facade.set_isVibrate(true);
    facade.Vibrate(1);
    facade.Vibrate(2);
    const std::vector<int> once{1, 20, -1};  // 1 ms off, 20 ms on, not repeated
    EXPECT_EQ(platform->vibrations, (std::vector<std::vector<int>>{once, once}));
}

TEST_F(GameFacadeTest, SoundAndLanguageSwitchesAreStored) {
    facade.SetAudioDevice(&audio);
    facade.Awake(false);
    facade.Start();
    // Asserted, not just expected, because the lines below use the pointer.
    ASSERT_NE(facade.vcMng, nullptr);
    facade.SetVoice(false);
    EXPECT_EQ(store().GetInt("Voice", -1), 0);
    EXPECT_FALSE(facade.isVoice());
    EXPECT_FALSE(facade.vcMng->normalAudioSource->Enabled());
    facade.SetVoice(true);
    EXPECT_EQ(store().GetInt("Voice", -1), 1);

    int changes = 0;
    // Counts the notices: switching to 1 and back to 0 must give two.
    const int sub = SysLanManager::Instance().languageChanged.Subscribe([&] { ++changes; });
    facade.SetSysLanguage(1);
    EXPECT_EQ(store().GetInt("SystemLanguage", -1), 1);
    EXPECT_TRUE(SysLanManager::Instance().IsChinese());
    facade.SetSysLanguage(0);
    EXPECT_FALSE(SysLanManager::Instance().IsChinese());
    EXPECT_EQ(changes, 2);
    // The callback holds a reference to the local counter and the manager outlives this test, so
    // the subscription has to end here.
    SysLanManager::Instance().languageChanged.Unsubscribe(sub);

    // The boards' feedback reaches the sound player through the root.
    ASSERT_NE(VoiceManager::Instance(), nullptr);
    // Waits until the sounds are ready, then clears the calls made so far, so what is recorded
    // next comes from PlaySound.
    VoiceManager::Instance()->WaitForSounds();
    audio.ClearCalls();
    GameManager::Instance().PlaySound("slide", true);
    EXPECT_FALSE(audio.Calls().empty());
    facade.DestroyManager();
}

TEST_F(GameFacadeTest, LeaderboardLinesStartWithTheLoadedModeAndSkipMissingTimes) {
    auto& gm = GameManager::Instance();
    gm.modelStageCount = {200, 50};
    // Unblock gets two passed stages with 3 + 2 = 5 stars, escape one stage with 1 star. These are
    // the totals in the expected lines.
    PlayerPre::SetLvKey(1, 1, 1, 3);
    PlayerPre::SetLvKey(1, 1, 2, 2);
    PlayerPre::SetLvKey(2, 1, 1, 1);
    // Sent in hundredths: 12.34 becomes 1234. The other board levels have no time and so give no
    // line.
    PlayerPre::SetBestTime(2, 12.34f);
    // Loading mode 2 first is what puts the escape lines ahead of the unblock lines.
    gm.SetModelRecord(2);
    const auto& ids = Leaderboard::Ids();
    const std::vector<std::string> expected{
        "排行榜提交Escape成绩 ：通关1   Index : " + ids[10],
        "排行榜提交Escape成绩 ：星星 1   Index : " + ids[11],
        "排行榜提交Unblock成绩 ：通关 2   Index : " + ids[8],
        "排行榜提交Unblock成绩 ：星星 5   Index : " + ids[9],
        "提交NPuzzle排行榜 ：1234",
    };
    EXPECT_EQ(Leaderboard::ScoreLines(gm), expected);
    EXPECT_EQ(gm.stagesStarCounts.columns(), 200);  // mode 1 handled second stays loaded

    eng::LogCapture log;
    facade.SubmitLeaderboard();  // now mode 1 first
    // Two lines for each of the two modes and one for the single board time. The count is asserted
    // because the next line reads the first entry.
    ASSERT_EQ(log.Lines().size(), 5u);
    EXPECT_NE(log.Lines()[0].find("排行榜提交Unblock成绩 ：通关 2"), std::string::npos);
}

}  // namespace
