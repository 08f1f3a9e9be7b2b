/*
 * Drives the panel stack through pushes, pops, switches and shutdown, and compares the callbacks
 * the panels report with the expected order. The fixture registers a recording panel for five
 * panel types, and each one appends type-and-event strings to one shared journal. Tests read the
 * journal through a helper that also empties it, so an expectation covers just the calls since the
 * previous read. The two table tests at the end use no fixture and check the parsing of the panel
 * table.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "ui/PanelRegistry.h"

namespace {

// Panels that write every callback they get into one shared journal.
std::vector<std::string> g_journal;

class RecordingPanel : public BasePanel {
public:
    explicit RecordingPanel(UIPanelType t) : BasePanel(t) {}
    // Reads its root on the way out: a root deleted first is a use after free.
    ~RecordingPanel() override { Note(canvasGroup != nullptr && canvasGroup->parent() ? "gone" : "orphan"); }
    // The alpha and raycast checks after a push and a pop rest on this Show and on the Hide in
    // OnExit.
    void OnEnter() override {
        Show();
        Note("enter");
    }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnExit() override {
        Hide();
        Note("exit");
    }

private:
    // Gives entries such as "Game.enter". The destructor may call it too, because the base class
    // and its type outlive the derived destructor's body.
    void Note(const char* what) { g_journal.push_back(std::string(UIPanelTypeName(type)) + "." + what); }
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager and the registry are shared by the whole process, so panels and factories
        // from an earlier test must go first.
        UIManager::ResetForTests();
        PanelRegistry::ClearForTests();
        for (auto t : {UIPanelType::GameStart, UIPanelType::Game, UIPanelType::Pause, UIPanelType::GameOver,
                       UIPanelType::ModeNorSelect}) {
            std::string path = "UIPanel/" + std::string(UIPanelTypeName(t));
            // The factory runs after the loop has moved on, so it captures the type by value.
            PanelRegistry::Register(path, [t] { return std::make_unique<RecordingPanel>(t); });
        }
        // Cleared last: destroying panels left from before writes to the journal as well.
        g_journal.clear();
    }
    void TearDown() override { UIManager::ResetForTests(); }

    // Names run from the bottom of the stack to the top, so {"Game", "Pause"} means Pause is on
    // top.
    static std::vector<std::string> Types() {
        std::vector<std::string> names;
        for (BasePanel* p : UIManager::Instance().Stack())
            names.emplace_back(UIPanelTypeName(p->GetUIPanelType()));
        return names;
    }
    // Reading empties the journal. A bare call therefore throws away the setup's callbacks before
    // the step under test.
    static std::vector<std::string> Journal() {
        auto j = g_journal;
        g_journal.clear();
        return j;
    }
    using V = std::vector<std::string>;
};

TEST_F(UIManagerTest, StackTransitionsCallTheRightPanels) {
    auto& ui = UIManager::Instance();

    ui.PushPanel(UIPanelType::GameStart);
    Journal();
    ui.SwitchPanel(UIPanelType::ModeNorSelect);
    // The old panel leaves before the new one enters, and the switch replaces it instead of
    // stacking on it.
    EXPECT_EQ(Journal(), (V{"GameStart.exit", "ModeNorSelect.enter"}));
    EXPECT_EQ(Types(), (V{"ModeNorSelect"}));

    ui.SwitchPanel(UIPanelType::Game);
    Journal();
    ui.PushPanel(UIPanelType::Pause);
    EXPECT_EQ(Journal(), (V{"Game.pause", "Pause.enter"}));
    ui.PushPanel(UIPanelType::Pause);  // pushing the top again only re-enters it
    EXPECT_EQ(Journal(), (V{"Pause.enter"}));
    EXPECT_EQ(Types(), (V{"Game", "Pause"}));
    ui.PopPanel();
    EXPECT_EQ(Journal(), (V{"Pause.exit", "Game.resume"}));

    ui.PushPanel(UIPanelType::GameOver);
    Journal();
    ui.PopPanel();
    ui.SwitchPanel(UIPanelType::GameStart);
    // The pop resumes Game even though the switch right after makes it exit, so a panel must cope
    // with a resume followed at once by an exit.
    EXPECT_EQ(Journal(), (V{"GameOver.exit", "Game.resume", "Game.exit", "GameStart.enter"}));
    EXPECT_EQ(Types(), (V{"GameStart"}));
}

TEST_F(UIManagerTest, PushingADeeperPanelReentersItWithoutMovingIt) {
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    ui.PushPanel(UIPanelType::Pause);
    Journal();
    ui.PushPanel(UIPanelType::Game);
    // Pause gets its pause callback yet stays on top, and Game is entered, not resumed.
    EXPECT_EQ(Journal(), (V{"Pause.pause", "Game.enter"}));
    EXPECT_EQ(Types(), (V{"Game", "Pause"}));
}

TEST_F(UIManagerTest, PanelsAreMadeOnceAndShownOnlyWhileOpen) {
    auto& ui = UIManager::Instance();
    ui.PopPanel();  // empty stack: nothing happens
    EXPECT_EQ(ui.GetTopPanel(), nullptr);

    ui.PushPanel(UIPanelType::Pause);
    BasePanel* first = ui.GetTopPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->canvasGroup->alpha, 1.f);
    EXPECT_TRUE(first->canvasGroup->blocksRaycasts);
    ui.PopPanel();
    // The popped panel is still read through this pointer: a pop hides a panel but does not
    // destroy it.
    EXPECT_EQ(first->canvasGroup->alpha, 0.f);
    EXPECT_FALSE(first->canvasGroup->blocksRaycasts);
    ui.PushPanel(UIPanelType::Pause);
    EXPECT_EQ(ui.GetTopPanel(), first);
    EXPECT_EQ(ui.CanvasTransform()->Find("Pause"), first->canvasGroup);
}

TEST_F(UIManagerTest, UnavailablePanelIsLoggedAndIgnored) {
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStart);
    Journal();
    // The capture has to exist before the push, or the message would be missed.
    eng::LogCapture log;
    ui.PushPanel(UIPanelType::EveryDay);  // in the table, but no panel builds it yet
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Types(), (V{"GameStart"}));
    EXPECT_TRUE(log.Contains("EveryDay is not available"));
}

TEST_F(UIManagerTest, ShutdownDestroysPanelsBeforeTheirNodesAndKeepsTheTable) {
    auto& ui = UIManager::Instance();
    auto canvas = std::make_unique<eng::Node>("UIPanels");
    canvas->Add<eng::Node>("ServiceOverlay");  // not a panel's: stays
    // Set before the first push so that the panels' roots are made under this canvas. The test
    // keeps ownership and the manager gets a raw pointer.
    ui.SetCanvasTransform(canvas.get());
    ui.PushPanel(UIPanelType::Game);
    ui.PushPanel(UIPanelType::Pause);
    Journal();

    ui.Shutdown();
    V journal = Journal();
    // Sorted because the order in which the panels are destroyed does not matter here.
    std::sort(journal.begin(), journal.end());
    // "gone" proves that each root was still attached when its panel's destructor ran. There are
    // no exit entries, so shutdown destroys open panels without calling OnExit.
    EXPECT_EQ(journal, (V{"Game.gone", "Pause.gone"}));
    EXPECT_EQ(ui.GetTopPanel(), nullptr);
    EXPECT_EQ(ui.TryGetPanel(UIPanelType::Game), nullptr);
    ASSERT_EQ(canvas->childCount(), 1);
    EXPECT_EQ(canvas->child(0)->name, "ServiceOverlay");

    // The scene goes; a new canvas gets fresh panels from the same table.
    canvas.reset();
    auto next = std::make_unique<eng::Node>("UIPanels");
    ui.SetCanvasTransform(next.get());
    ui.PushPanel(UIPanelType::Game);
    EXPECT_EQ(Types(), (V{"Game"}));
    EXPECT_NE(next->Find("Game"), nullptr);
    // The canvas is freed when the test body ends, before TearDown resets the manager, so the
    // panels have to go while it still exists.
    ui.Shutdown();
}

TEST(UIPanelTable, RowsAreCheckedAndTheFirstOfATypeWins) {
    eng::LogCapture log;
    auto table = UIManager::ParsePanelTable(R"({"infoList":[
        {"panelTypeString":"Game","path":"a"},
        {"panelTypeString":"Game","path":"b"},
        {"panelTypeString":"Nope","path":"c"},
        {"panelTypeString":"Pause"}]})");
    // Of four rows one is left: the second Game loses to the first, Nope is no known type, and
    // Pause has no path.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[UIPanelType::Game], "a");
    EXPECT_TRUE(log.Contains("listed twice"));
    EXPECT_TRUE(log.Contains("unknown panel type in the panel table: Nope"));
    EXPECT_TRUE(UIManager::ParsePanelTable("not json").empty());
}

TEST(UIPanelTable, ShippedTableListsEveryPanel) {
    auto& ui = UIManager::Instance();
    (void)ui;
    auto text = eng::Assets::ReadText("UIPanelType.json");
    ASSERT_TRUE(text.has_value());
    auto table = UIManager::ParsePanelTable(*text);
    // Rows with a repeated or unknown type do not reach the table, so a bad row in the shipped
    // file shows up as a lower count.
    EXPECT_EQ(table.size(), 14u);
}

}  // namespace
