// Keyboard play of the panels: the ring goes only where a tap could reach,
// Return presses, Escape takes the top layer's way back, and Page Down and
// the wheel scroll the stage grid.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Frame.h"
#include "engine/base/Keyboard.h"
#include "engine/base/ScrollView.h"
#include "engine/base/UiInput.h"
#include "tests/ui/SelectFixture.h"
#include "ui/KeyFocus.h"
#include "ui/Levels.h"
#include "ui/Setting.h"
#include "ui/UIManager.h"

namespace {

class KeyFocusTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        // The main keyboard is shared by all tests, so keys or listeners left from an earlier one
        // are cleared before the focus object is made.
        eng::Keyboard::Main().Reset();
        router = std::make_unique<eng::UiRouter>(*UIManager::Instance().CanvasTransform());
        focus = std::make_unique<KeyFocus>(ringParent, *router);
    }
    void TearDown() override {
        // The focus object was given the router, so it goes first, and both go before the base
        // class tears down its part.
        focus.reset();
        router.reset();
        SelectTest::TearDown();
    }
    // Down and Up are fed together, then two frames let the panel and the ring react.
    void Press(const char* key) {
        eng::Keyboard::Main().Feed(key, true);
        eng::Keyboard::Main().Feed(key, false);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Frame::Step(1.f / 60);
            // The focus is updated after the frame step, so it sees the panels as that frame left
            // them.
            focus->Update();
        }
    }
    std::string Focused() const { return focus->focused() ? focus->focused()->name : "none"; }

    eng::Node ringParent{"Ring"};
    std::unique_ptr<eng::UiRouter> router;
    std::unique_ptr<KeyFocus> focus;
};

}  // namespace

TEST_F(KeyFocusTest, TheRingGoesOnlyWhereATapCouldReachAndEscapeTakesTheTopLayersWayBack) {
    UIManager::Instance().PushPanel(UIPanelType::Setting);
    Frames(60);  // the entry animation
    EXPECT_FALSE(focus->ringShown()) << "no ring before a focus key";
    Press("Tab");
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(Focused(), "backBtn");
    // These arrow presses lead from the back button to the language button; the assertion stops
    // the test if the layout no longer gives that path.
    for (const char* key : {"Down", "Right", "Right"}) Press(key);
    ASSERT_EQ(Focused(), "languageBtn");
    Press("Return");
    Frames(30);
    // The language window's dim covers the panel: only its own buttons are offered.
    const auto reach = focus->Reachable();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(reach.empty());
    for (const eng::Pressable* p : reach)
        EXPECT_TRUE(p->name == "closeBtn" || p->name.starts_with("Toggle_")) << p->name;
    EXPECT_EQ(Focused(), "closeBtn") << "the ring moves into the window that came up";
    Press("Escape");
    EXPECT_EQ(UIManager::Instance().GetTopPanel()->GetUIPanelType(), UIPanelType::Setting);
    EXPECT_EQ(Focused(), "backBtn") << "the window closed; the ring is back on the panel";
    Press("Escape");
    // Leaving the panel is animated, so the top panel is read only after 30 frames.
    Frames(30);
    EXPECT_NE(UIManager::Instance().GetTopPanel()->GetUIPanelType(), UIPanelType::Setting);
}

TEST_F(KeyFocusTest, PageDownAndTheWheelScrollTheStageGrid) {
    GuidesSeen();
    Select(1, 1, 200);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    Frames(60);
    auto* levels = static_cast<Levels*>(UIManager::Instance().GetTopPanel());
    eng::ScrollView& grid = *levels->scrollRect;
    // Starting at the top gives the comparisons a fixed base, wherever the panel opened the grid.
    grid.SetScrollY(0);
    Press("PageDown");
    const float page = grid.scrollY();
    EXPECT_GT(page, grid.size.y * 0.5f);
    const eng::Vec2 centre = grid.WorldRect().Center();
    EXPECT_TRUE(KeyFocus::Wheel(*router, centre, -2));  // two notches towards the user: down
    EXPECT_GT(grid.scrollY(), page);
    // Five notches up outweigh the two down, so the grid must end above the place where Page Down
    // left it.
    EXPECT_TRUE(KeyFocus::Wheel(*router, centre, 5));
    EXPECT_LT(grid.scrollY(), page);
    Press("PageUp");
    EXPECT_EQ(grid.scrollY(), 0) << "stops at the top";
    // Wheel returns whether a scroll view lay under the point, so false here means that the turn
    // was not used.
    EXPECT_FALSE(KeyFocus::Wheel(*router, {0, 620}, -1)) << "no scroll view under the header";
}
