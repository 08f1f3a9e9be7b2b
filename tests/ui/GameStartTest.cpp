/*
 * Tests of the start menu: the progress counts, the daily challenges, the language, the sound
 * switch, the entry animation and the ways to other panels. The tests write state into the
 * preference store, open the menu through the shared UI manager and read back nodes by their path.
 * The store and the managers are shared state, so whatever a test depends on has to be set before
 * the menu is opened or refreshed. Sounds and outside calls are read from a journal, which is
 * emptied before the action under test.
 */
#include "ui/GameStart.h"

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "state/PlayerPre.h"
#include "tests/ui/MenuFixture.h"
#include "ui/MenuSprites.h"

namespace {

class GameStartTest : public MenuTest {
protected:
    // The date source can be set only once the panel exists, so a refresh follows the push to make
    // the menu work with the fixed date. The panel keeps a lambda that reads this fixture's today,
    // so a test may change the day by assigning to it.
    GameStart& Open() {
        auto& ui = UIManager::Instance();
        ui.PushPanel(UIPanelType::GameStart);
        auto* panel = dynamic_cast<GameStart*>(ui.GetTopPanel());
        EXPECT_NE(panel, nullptr);
        panel->today = [this] { return today; };
        panel->RefreshPanel();
        return *panel;
    }
    std::string Text(const std::string& path) { return Node<eng::Label>(path)->text; }

    std::string today = "2026-12-22";
};

// Stores the same stars for stages 1 to stages of a tier. The default of 1 is enough to count as
// won, while a stored 0 only opens a stage.
void PassTier(int mode, int tier, int stages, int stars = 1) {
    for (int s = 1; s <= stages; ++s) PlayerPre::SetLvKey(mode, tier, s, stars);
}

TEST_F(GameStartTest, ProgressCountsStagesWonAndBoardsSolved) {
    struct Row {
        const char* label;
        void (*store)();
        const char *unblock, *escape, *nPuzzle;
    };
    const Row rows[] = {
        {"first launch", [] {}, "0/1600", "0/400", "0/8"},
        {"a few wins count before any tier is complete", [] { PassTier(1, 1, 5, 3); }, "5/1600", "0/400", "0/8"},
        {"a stage stored as 0 is open, not won",
         [] {
             PassTier(1, 2, 199, 3);
             PlayerPre::SetLvKey(1, 2, 200, 0);
         },
         "199/1600", "0/400", "0/8"},
        {"two complete tiers of mode 1, one and a bit of mode 2",
         [] {
             PassTier(1, 1, 200, 1);
             PassTier(1, 8, 200, 3);
             // Wins add up over tiers, complete or not: 200 + 200 gives 400 for mode 1, and 50 +
             // 49 gives 99 for mode 2. The 50 of tier 3 is also what the summary holds at index 2,
             // so its index is the tier minus one.
             PassTier(2, 3, 50, 2);
             PassTier(2, 4, 49, 2);
         },
         "400/1600", "99/400", "0/8"},
        {"number tiles count levels with a best time",
         [] {
             PlayerPre::SetBestTime(1, 12.5f);
             PlayerPre::SetBestTime(8, 300.f);
             // A best time of 0 stands for no time at all, so level 4 is not counted and the
             // result is 2.
             PlayerPre::SetBestTime(4, 0.f);
         },
         "0/1600", "0/400", "2/8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row starts without the keys of the one before. Otherwise the counts would pile up,
        // and the third row would read 204 instead of 199.
        Prefs::SetStore(nullptr);
        row.store();
        Open();
        EXPECT_EQ(Text("GameStart/Mode/unblockBtn/num"), row.unblock);
        EXPECT_EQ(Text("GameStart/Mode/EscapeBtn/num"), row.escape);
        EXPECT_EQ(Text("GameStart/Mode/N-Puzzle/num"), row.nPuzzle);
        // The summary is left holding mode 2, as the refresh loads it last.
        EXPECT_EQ(GameManager::Instance().stagesPassCounts[2],
                  std::string(row.label).starts_with("two") ? 50 : 0);
    }
}

TEST_F(GameStartTest, DailyResetReopensTheChallengesOnANewDayOnly) {
    auto& store = Prefs::Store();
    // The stored day is one before the fixture's today, which makes the next refresh see a new
    // day. The challenges are stored as 0, done, and must come back as 1, open.
    store.SetString("EveryDay", "2026-12-21");
    for (int n = 1; n <= 3; ++n) {
        store.SetInt("EveryDay" + std::to_string(n), 0);
        store.SetString("EDLevel" + std::to_string(n), "{\"stage\":3}");
    }
    store.SetString("EveryDayNPuzzleGameSave", "save");
    store.SetInt("DailyChallengeLevel", 4);
    Open();
    for (int n = 1; n <= 3; ++n) {
        // The fallback of -1 differs from both valid states, so a key that was merely erased would
        // not pass as reset.
        EXPECT_EQ(store.GetInt("EveryDay" + std::to_string(n), -1), 1);
        EXPECT_EQ(store.GetString("EDLevel" + std::to_string(n), "?"), "");
    }
    EXPECT_EQ(store.GetString("EveryDayNPuzzleGameSave", "?"), "");
    EXPECT_EQ(store.GetInt("DailyChallengeLevel", -1), 0);
    EXPECT_EQ(store.GetString("EveryDay", ""), "2026-12-21") << "the reset never writes the day itself";

    // A challenge started today: later refreshes leave today's state alone.
    store.SetString("EveryDay", today);
    store.SetInt("EveryDay1", 0);
    store.SetString("EDLevel2", "kept");
    // The day now matches, so this refresh must leave the finished challenge 1 and the saved level
    // of challenge 2 as they are.
    UIManager::Instance().RefreshPanel();
    EXPECT_EQ(store.GetInt("EveryDay1", -1), 0);
    EXPECT_EQ(store.GetString("EDLevel2", ""), "kept");
}

TEST_F(GameStartTest, DailyButtonAndGiftFollowTheOpenChallenges) {
    struct Row {
        const char* label;
        std::array<int, 3> guides, open;
        bool shown;
        const char* gift;
    };
    // The button needs all three guides seen and at least one challenge open. The gift takes the
    // number of the first open challenge, so {0, 1, 1} gives gift_02, and it falls back to gift_01
    // when none is left.
    const Row rows[] = {
        {"first launch: not every mode guided", {0, 0, 0}, {1, 1, 1}, false, "Sprites/icon/gift_01"},
        {"third mode not guided", {1, 1, 0}, {1, 1, 1}, false, "Sprites/icon/gift_01"},
        {"challenge 2 is the first open one", {1, 1, 1}, {0, 1, 1}, true, "Sprites/icon/gift_02"},
        {"only challenge 3 open", {1, 1, 1}, {0, 0, 1}, true, "Sprites/icon/gift_03"},
        {"all done: hidden, icon back to 1", {1, 1, 1}, {0, 0, 0}, false, "Sprites/icon/gift_01"},
    };
    auto& store = Prefs::Store();
    store.SetString("EveryDay", today);  // no reset in these rows
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        for (int n = 1; n <= 3; ++n) {
            store.SetInt("Guide" + std::to_string(n), row.guides[n - 1]);
            store.SetInt("EveryDay" + std::to_string(n), row.open[n - 1]);
        }
        Open();
        EXPECT_EQ(Node("GameStart/edBtn")->activeSelf, row.shown);
        EXPECT_EQ(Node<eng::Sprite>("GameStart/edBtn/Image")->sprite, row.gift);
    }
}

TEST_F(GameStartTest, LanguagePicksLogoLabelsAndModeNames) {
    Prefs::Store().SetInt("SystemLanguage", 1);
    SysLanManager::Instance().SetCH();
    Open();
    EXPECT_EQ(Node<eng::Sprite>("GameStart/logo")->sprite, MenuSprites::logoC);
    EXPECT_EQ(Text("GameStart/Mode/unblockBtn/Text"), "一线生机");
    EXPECT_EQ(Text("GameStart/Mode/N-Puzzle/Text"), "数字迷盘");
    EXPECT_TRUE(Node("GameStart/edBtn/Text_Ch")->activeSelf);
    EXPECT_FALSE(Node("GameStart/edBtn/Text_En")->activeSelf);
    EXPECT_TRUE(Node("GameStart/contactPanel/BG/rulesBtn/rulesTextCN")->activeSelf);
    EXPECT_FALSE(Node("GameStart/contactPanel/BG/rulesBtn/rulesTextEN")->activeSelf);

    Prefs::Store().SetInt("SystemLanguage", 0);
    SysLanManager::Instance().SetEN();
    // The menu is still open, so the refresh alone must swap the logo and names and switch the
    // paired Chinese and English nodes over.
    UIManager::Instance().RefreshPanel();
    EXPECT_EQ(Node<eng::Sprite>("GameStart/logo")->sprite, MenuSprites::logoE);
    EXPECT_EQ(Text("GameStart/Mode/EscapeBtn/Text"), "ESCAPE");
    EXPECT_TRUE(Node("GameStart/RightBottom/moreGameBtn/Text_En")->activeSelf);
    EXPECT_FALSE(Node("GameStart/contactPanel/BG/feedbackBtn/feedbackTextCN")->activeSelf);
}

TEST_F(GameStartTest, SoundSwitchPlaysTheButtonOnlyAfterTurningOn) {
    PlayerPre::SetVoiceState(1);
    Open();
    auto* sound = Node<eng::Button>("GameStart/BottomBar/soundBtn");
    EXPECT_EQ(sound->sprite, MenuSprites::musicOn);
    // Drops what opening the menu has logged, so the next reading holds only the effects of the
    // click.
    TakeJournal();

    sound->Click();
    EXPECT_EQ(TakeJournal(), V{"voice off"});
    EXPECT_EQ(Prefs::Store().GetInt("Voice", -1), 0);
    EXPECT_EQ(sound->sprite, MenuSprites::musicOff);

    sound->Click();
    // The order matters: the voice has to be on before the button sound is played. When it was
    // turned off, no button sound was logged.
    EXPECT_EQ(TakeJournal(), (V{"voice on", "sound button forced"}));
    EXPECT_EQ(Prefs::Store().GetInt("Voice", -1), 1);
    EXPECT_EQ(sound->sprite, MenuSprites::musicOn);
}

TEST_F(GameStartTest, EntryAnimationEndsWhereTheLayoutPutsThings) {
    GameStart& menu = Open();
    // Before any frame has run, the animated parts must already stand at their starting offsets.
    EXPECT_EQ(menu.logo->localPosition.y, 700);
    EXPECT_EQ(menu.unblockBtn->localPosition.x, -700);
    EXPECT_EQ(menu.EscapeBtn->localPosition.x, 700);
    EXPECT_EQ(menu.edBtn->localPosition.x, 640);
    const float des = menu.edDesPos;
    ASSERT_NE(des, 0);

    eng::Frame::Run(0.5f);
    EXPECT_FLOAT_EQ(menu.logo->localPosition.y, 450);
    for (eng::Node* b : {menu.unblockBtn, menu.EscapeBtn, menu.nPuzzleBtn})
        EXPECT_FLOAT_EQ(b->localPosition.x, 0);
    EXPECT_FLOAT_EQ(menu.soundBtn->localPosition.y, 0);
    EXPECT_FLOAT_EQ(menu.contactUsBtn->localPosition.y, 0);
    EXPECT_EQ(menu.edBtn->localPosition.x, 640) << "the daily button waits 1 s";

    // Entering again mid-bounce restarts it from the right edge towards the same x.
    eng::Frame::Run(1.2f);
    EXPECT_NE(menu.edBtn->localPosition.x, 640);
    UIManager::Instance().PushPanel(UIPanelType::GameStart);
    EXPECT_EQ(menu.edBtn->localPosition.x, 640);
    // The target must not be measured again from the moving button, or each entry during the
    // bounce would shift the place where it comes to rest.
    EXPECT_EQ(menu.edDesPos, des);
    // This covers the 1 s wait and the whole bounce, after which the finished tween must also have
    // been let go.
    eng::Frame::Run(2.1f);
    EXPECT_FLOAT_EQ(menu.edBtn->localPosition.x, des);
    EXPECT_EQ(menu.edBtnTweener, nullptr);
    EXPECT_FLOAT_EQ(menu.moreGameY, -55);
    EXPECT_FLOAT_EQ(menu.moreGameBtn->localPosition.x, -55);
    EXPECT_FLOAT_EQ(menu.moreGameBtn->localPosition.y, 125);
}

TEST_F(GameStartTest, ContactPanelGrowsOpenAndCloses) {
    GameStart& menu = Open();
    EXPECT_FALSE(menu.contactPanel->activeSelf);
    TakeJournal();
    Node<eng::Button>("GameStart/BottomBar/contactUsBtn")->Click();
    EXPECT_TRUE(menu.contactPanel->activeSelf);
    eng::Node* box = Node("GameStart/contactPanel/BG");
    // Opening sets the box to scale 0 at once and lets frames enlarge it, whereas closing takes
    // effect in the click itself.
    EXPECT_EQ(box->localScale.x, 0);
    eng::Frame::Run(0.2f);
    EXPECT_FLOAT_EQ(box->localScale.x, 0.9f);
    Node<eng::Button>("GameStart/contactPanel/BG/closeBtn")->Click();
    EXPECT_FALSE(menu.contactPanel->activeSelf);
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "sound button forced"}));
}

TEST_F(GameStartTest, ModeButtonsSetTheModeAndStayWhenTheSelectionIsMissing) {
    Open();
    TakeJournal();
    struct Row {
        const char* button;
        int model;
    };
    for (Row row : {Row{"GameStart/Mode/unblockBtn", 1}, Row{"GameStart/Mode/EscapeBtn", 2},
                    Row{"GameStart/Mode/N-Puzzle", 3}}) {
        SCOPED_TRACE(row.button);
        Node<eng::Button>(row.button)->Click();
        EXPECT_EQ(GameManager::Instance().model(), row.model);
        // The mode is set before the switch is tried, so it changes even though the stack stays as
        // it was.
        EXPECT_EQ(StackTypes(), V{"GameStart"}) << "no selection panel is built: the menu stays";
        EXPECT_EQ(TakeJournal(), V{"sound button forced"});
    }
    Node<eng::Button>("GameStart/rankBtn")->Click();
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "leaderboard"}));
}

TEST_F(GameStartTest, SettingsButtonSwitchesToSettings) {
    Open();
    Node<eng::Button>("GameStart/settingBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"Setting"});
    // The menu is replaced on the stack, not covered, yet its node remains and is only faded out.
    EXPECT_EQ(Node<eng::FadeGroup>("GameStart")->alpha, 0);
}

}  // namespace
