/*
 * Checks the daily challenge panel: what it shows for zero to three finished challenges, how it
 * moves, and what its buttons do to the panel stack, the game state and the stored keys. A test
 * marks challenges with Done, stacks panels with Open, clicks, and then compares the stack and the
 * journal of sounds and ads. The panel's state is read from the store and from GameManager, so
 * these are normally set before Open. The date and the asset root are shared by the whole process,
 * and TearDown puts them back.
 */
#include "ui/EveryDay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "state/StageWin.h"

#include "engine/base/Assets.h"
#include "engine/base/Frame.h"
#include "engine/base/Log.h"
#include "state/GameClock.h"
#include "state/PlayerPre.h"
#include "tests/engine/sqlite/TempDir.h"
#include "tests/ui/MenuFixture.h"
#include "ui/SelectPanels.h"

namespace {

class EveryDayTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        EveryDayPanel::Register();
        SelectPanels::Register();  // the reward panel
        eng::Assets::SetRoot(dir_.path());
        // Moving the asset root to the temporary directory hides the shipped assets, so the panel
        // list is copied in. Level files are there only when a test writes them, which lets a test
        // go without one.
        std::filesystem::copy_file(BLOCKAWAY_SOURCE_DIR "/assets/UIPanelType.json",
                                   dir_.path() / "UIPanelType.json");
        // True stands for no time-out; the time-out tests set it to false before Open, and RETRY
        // turns it back to true.
        GameManager::Instance().edM3V = true;
        GameManager::Instance().set_ed(false);
        // The start menu's daily reset leaves today's keys alone.
        GameClock::SetToday("2027-01-05");
        Prefs::Store().SetString(PlayerPre::everyDay, "2027-01-05");
    }
    void TearDown() override {
        GameClock::SetToday(std::nullopt);
        eng::Assets::SetRoot({});
        MenuTest::TearDown();
    }
    // The stored value is the reverse of the argument: 0 means done and 1 still open. Done(1, 0,
    // 0) stores 0, 1, 1 for challenges 1 to 3.
    void Done(int a, int b, int c) {
        int open[] = {a, b, c};
        for (int n = 1; n <= 3; ++n) Prefs::Store().SetInt(PlayerPre::EveryDayKey(n), open[n - 1] ? 0 : 1);
    }
    // The panels in `under` are pushed in order and the daily panel last, so it is on top. The
    // journal is emptied afterwards, so a test sees only what its own clicks cause.
    EveryDay& Open(std::initializer_list<UIPanelType> under = {UIPanelType::GameStart}) {
        auto& ui = UIManager::Instance();
        for (UIPanelType t : under) ui.PushPanel(t);
        ui.PushPanel(UIPanelType::EveryDay);
        auto* panel = dynamic_cast<EveryDay*>(ui.GetTopPanel());
        EXPECT_NE(panel, nullptr);
        TakeJournal();
        return *panel;
    }
    // Mode 1, tier 1 gives LevelData/1-1.json. The empty stage list is enough for a challenge to
    // start.
    void WriteLevelFile(int mode, int tier) {
        auto path =
            dir_.path() / ("LevelData/" + std::to_string(mode) + "-" + std::to_string(tier) + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "{\"Items\":[]}";
    }
    std::string Text(const std::string& path) { return Node<eng::Label>(path)->text; }
    bool Active(const std::string& path) { return Node(path)->activeInHierarchy(); }

private:
    TempDir dir_;
};

TEST_F(EveryDayTest, PanelFollowsTheChallengesDoneToday) {
    struct Row {
        int done;
        const char* title;  // "" = hidden
        const char* tip;
        const char* play;
        const char* gifts[3];
        bool closeShown;
    } rows[] = {
        {0, "", "Play daily puzzle and get hint everyday!", "START", {"gift_01", "gift_02", "gift_03"}, true},
        {1, "Good!", "Completed 1/3!", "CONTINUE", {"gift_01_k", "gift_02", "gift_03"}, true},
        {2, "Wonderful!", "Completed 2/3!", "CONTINUE", {"gift_01_k", "gift_02_k", "gift_03"}, true},
        {3, "Amazing!", "Completed ALL!", "CLOSE", {"gift_01_k", "gift_02_k", "gift_03_k"}, false},
    };
    for (const Row& row : rows) {
        Done(row.done >= 1, row.done >= 2, row.done >= 3);
        EveryDay& panel = Open();
        SCOPED_TRACE(row.done);
        EXPECT_EQ(Active("EveryDay/panel/title"), *row.title != 0);
        if (*row.title) {
            EXPECT_EQ(Text("EveryDay/panel/title"), row.title);
        }
        EXPECT_EQ(Text("EveryDay/panel/tip"), row.tip);
        EXPECT_EQ(Text("EveryDay/panel/playBtn/Text"), row.play);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(panel.challenges[n]->sprite, std::string("Sprites/icon/") + row.gifts[n]);
        EXPECT_EQ(Active("EveryDay/panel/closeBtn"), row.closeShown);
        // The ring sits on the next open gift, and only while one is open.
        EXPECT_EQ(Active("EveryDay/panel/Gifts/curRing"), row.done < 3);
        // The number done is also the zero-based index of the next open gift: with 1 done the ring
        // sits at challenges[1], the second gift. With 3 done there is no such gift to compare
        // with.
        if (row.done < 3) {
            EXPECT_EQ(panel.curRing->localPosition.x, panel.challenges[row.done]->localPosition.x);
        }
        // Clears the stack, so the next row opens a new panel that reads the keys again.
        UIManager::ResetForTests();
    }
}

TEST_F(EveryDayTest, RingPulsesAndTheBoxSlidesIn) {
    EveryDay& panel = Open();
    EXPECT_EQ(panel.panel->localPosition.x, -800);
    EXPECT_EQ(panel.curRing->alpha, 1);
    eng::Frame::Step(0.5f);
    // The ring fades from 1 to 0 in one second and returns in the next. Half way only a wide range
    // is asked for, so the test does not depend on the exact easing curve.
    EXPECT_GT(panel.curRing->alpha, 0.1f);
    EXPECT_LT(panel.curRing->alpha, 0.9f);
    eng::Frame::Step(0.5f);
    EXPECT_NEAR(panel.panel->localPosition.x, 0, 1e-3);
    EXPECT_NEAR(panel.curRing->alpha, 0, 1e-3);
    eng::Frame::Step(1.f);  // and back
    EXPECT_NEAR(panel.curRing->alpha, 1, 1e-3);
}

TEST_F(EveryDayTest, TimeOutReadsTimeIsUpAndRetriesTheSameBoard) {
    Done(1, 1, 0);
    // Challenge 3 takes its tier from this key, which is why level() has to be 4 after the click.
    Prefs::Store().SetInt(PlayerPre::edNPuzzleLevel, 4);
    Prefs::Store().SetString(PlayerPre::EdLevelKey(3), "the day's board");
    GameManager::Instance().edM3V = false;
    Open({UIPanelType::GameStart, UIPanelType::Game});
    EXPECT_EQ(Text("EveryDay/panel/title"), "What a pity!");
    EXPECT_EQ(Text("EveryDay/panel/tip"), "Time is up!");
    EXPECT_EQ(Text("EveryDay/panel/playBtn/Text"), "RETRY");
    Node<eng::Button>("EveryDay/panel/playBtn")->Click();
    // RETRY removes only the daily panel; the game panel that was under it stays on the stack.
    EXPECT_EQ(StackTypes(), (V{"GameStart", "Game"}));
    auto& gm = GameManager::Instance();
    EXPECT_TRUE(gm.ed());
    EXPECT_TRUE(gm.edM3V);
    EXPECT_EQ(gm.model(), 3);
    EXPECT_EQ(gm.level(), 4);
    EXPECT_EQ(gm.rewardCount, 3);
    // The stored board has to survive the click, or the player would get a different puzzle on the
    // retry.
    EXPECT_EQ(Prefs::Store().GetString(PlayerPre::EdLevelKey(3), ""), "the day's board");
    EXPECT_EQ(Prefs::Store().GetString(PlayerPre::everyDay, ""), "2027-01-05");
    GameClock::SetToday("2027-01-06");  // the start of a challenge stores the day it was played
    Open({UIPanelType::GameStart});
    // The marks are set again after Open because the start menu's daily reset runs on a new day,
    // so earlier marks cannot be relied on here.
    Done(1, 1, 0);
    Node<eng::Button>("EveryDay/panel/playBtn")->Click();
    EXPECT_EQ(Prefs::Store().GetString(PlayerPre::everyDay, ""), "2027-01-06");
}

TEST_F(EveryDayTest, ClosingAfterATimeOutGoesToTheStartMenu) {
    Done(1, 1, 0);
    GameManager::Instance().edM3V = false;
    Open({UIPanelType::GameStart, UIPanelType::Game});
    Node<eng::Button>("EveryDay/panel/closeBtn")->Click();
    // Closing takes the game panel away as well, since its time has run out. No ad entry is
    // expected, unlike after all three challenges are done.
    EXPECT_EQ(StackTypes(), (V{"GameStart"}));
    EXPECT_EQ(TakeJournal(), (V{"sound button forced"}));
}

TEST_F(EveryDayTest, PlayStartsTheFirstOpenChallenge) {
    WriteLevelFile(1, 1);
    PlayerPre::SetLvKey(1, 1, 1, 0);
    Done(0, 0, 0);
    Open();
    Node<eng::Button>("EveryDay/panel/playBtn")->Click();
    // Started from the menu, the game replaces the whole stack; the start menu is not kept under
    // it.
    EXPECT_EQ(StackTypes(), (V{"Game"}));
    auto& gm = GameManager::Instance();
    EXPECT_TRUE(gm.ed());
    EXPECT_EQ(gm.model(), 1);
    // The stage is read back from the manager, so the test does not fix which one is picked, only
    // that the same one is stored.
    EXPECT_EQ(Prefs::Store().GetString(PlayerPre::EdLevelKey(1), ""), "1-" + std::to_string(gm.stage()));
}

TEST_F(EveryDayTest, ChallengeWithoutItsLevelFileLeavesThePanelOpen) {
    // With challenge 1 done the next is challenge 2, and no level file was written for it. The
    // click must then leave the stack as it was and log the failure.
    Done(1, 0, 0);
    Open();
    eng::LogCapture log;
    Node<eng::Button>("EveryDay/panel/playBtn")->Click();
    EXPECT_EQ(StackTypes(), (V{"GameStart", "EveryDay"}));
    EXPECT_TRUE(log.Contains("could not start"));
}

TEST_F(EveryDayTest, AllDoneCloseReturnsToTheStartMenuWithAnAdBreak) {
    Done(1, 1, 1);
    Open({UIPanelType::GameStart, UIPanelType::Game});
    // With all three done the same button reads CLOSE, so it leads to the start menu instead of
    // starting a game.
    Node<eng::Button>("EveryDay/panel/playBtn")->Click();
    EXPECT_EQ(StackTypes(), (V{"GameStart"}));
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "ad Click Daily Challenge UI Exist Button"}));
}

// The reward of a won challenge: the hints once, then the start menu with
// this panel on top, on the next challenge.
TEST_F(EveryDayTest, RewardOfChallengeTwoThenThePanelOnChallengeThree) {
    Done(1, 0, 0);
    Prefs::Store().SetInt(PlayerPre::tipCount, 4);
    auto& gm = GameManager::Instance();
    gm.set_ed(true);
    gm.set_model(2);
    gm.rewardCount = 2;
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStart);
    ui.SwitchPanel(UIPanelType::Game);
    StageWin::SlidingDailyWon(gm);  // the controller at the win
    eng::LogCapture log;
    ui.PushPanel(UIPanelType::EveryDayOver);
    EXPECT_EQ(Text("EveryDayOver/Box/Num/numText"), "2");
    EXPECT_EQ(Text("EveryDayOver/Box/Held/hitCountText"), "4");
    // The fallback is 1, so a key that was never written reads as open and fails the check.
    EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::EveryDayKey(2), 1), 0);
    // The 2 hints of the reward are added to the 4 held: the label still reads 4 on entry and 6
    // after 1.85 seconds, with the reward panel still up.
    eng::Frame::Run(1.85f);
    EXPECT_EQ(Text("EveryDayOver/Box/Held/hitCountText"), "6");
    EXPECT_EQ(gm.tipCount(), 6);
    TakeJournal();
    eng::Frame::Run(0.7f);
    EXPECT_EQ(StackTypes(), (V{"GameStart", "EveryDay"}));
    // Checked again after the panel has gone, because closing it must not pay the reward a second
    // time and give 8.
    EXPECT_EQ(gm.tipCount(), 6);
    EXPECT_EQ(Text("EveryDay/panel/tip"), "Completed 2/3!");
    auto* panel = dynamic_cast<EveryDay*>(ui.GetTopPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->curRing->localPosition.x, panel->challenges[2]->localPosition.x);
    EXPECT_EQ(TakeJournal(), (V{"ad Daily Challenge Gift Disappears", "sound pass the level forced"}));
    // One completion, one count: the event goes out once for the reward, not at each refresh.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "--track Daily_Challenge Complete_Count 2"), 1);
}

}  // namespace
