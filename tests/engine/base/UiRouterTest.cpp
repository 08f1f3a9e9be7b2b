#include "engine/base/UiInput.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Input.h"
#include "engine/base/ScrollView.h"
#include "engine/base/Sprite.h"

using namespace eng;

namespace {
Button& MakeButton(Node& parent, const char* name, Vec2 at, Vec2 size, int& clicks) {
    Button& b = parent.Add<Button>(name);
    b.localPosition = {at.x, at.y, 0};
    b.size = size;
    b.onClick.Subscribe([&clicks] { ++clicks; });
    return b;
}
}  // namespace

TEST_F(UiTest, PressesOffTheUiGoToThePlayAreaWhole) {
    int clicks = 0;
    MakeButton(root, "Hint_Btn", {0, 500}, {100, 100}, clicks);
    // A press on the button: the play area sees nothing of it.
    EXPECT_TRUE(Down({0, 500}));
    EXPECT_TRUE(Move({0, 0}));  // dragged onto the board, still the button's
    EXPECT_TRUE(Up({0, 0}));
    // A press on the board: every event goes on, even when it ends on the button.
    EXPECT_FALSE(Down({0, 0}));
    EXPECT_FALSE(Move({0, 500}));
    EXPECT_FALSE(Up({0, 500}));
    EXPECT_EQ(clicks, 0);
    // Route hands the untaken press to the play area's input.
    router.Route({PointerPhase::Down, frame.LayoutToScreen({10, 10}), 0, PointerSource::Mouse}, frame);
    Input::Main().BeginFrame();
    ASSERT_TRUE(Input::Main().call());
    EXPECT_EQ(Input::Main().call()->phase, PressPhase::Down);
    EXPECT_EQ(Input::Main().call()->screen, frame.LayoutToScreen({10, 10}));
}

TEST_F(UiTest, HitTestFindsTheTopmostReachableGraphic) {
    int back = 0, front = 0;
    Button& behind = MakeButton(root, "Behind", {0, 0}, {300, 300}, back);
    FadeGroup& panel = root.Add<FadeGroup>("Panel");
    Button& onTop = MakeButton(panel, "Front", {0, 0}, {100, 100}, front);
    Sprite& decoration = panel.Add<Sprite>("Deco");  // not a raycast target
    decoration.size = {1000, 1000};

    struct Case {
        const char* label;
        std::function<void()> setup;
        Vec2 at;
        Graphic* expect;
    } cases[] = {
        {"later sibling wins", [] {}, {0, 0}, &onTop},
        {"outside the front one", [] {}, {120, 0}, &behind},
        {"a hidden panel lets presses through", [&] { panel.blocksRaycasts = false; }, {0, 0}, &behind},
        {"an inactive node is not hit",
         [&] { panel.blocksRaycasts = true, onTop.SetActive(false); },
         {0, 0},
         &behind},
        {"drawOrder beats child order",
         [&] { onTop.SetActive(true), behind.drawOrder = 5; },
         {0, 0},
         &behind},
        {"nothing there", [] {}, {340, 600}, nullptr},
    };
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(router.HitTest(c.at), c.expect) << c.label;
    }
    behind.drawOrder = 0;
    decoration.raycastTarget = true;  // a full-screen backdrop now blocks what is behind it
    EXPECT_TRUE(Down({0, 200}));
    EXPECT_TRUE(Up({0, 200}));
    EXPECT_EQ(back + front, 0);
}

TEST_F(UiTest, ADragThatStartsOnAButtonInAScrollViewScrollsIt) {
    ScrollView& view = root.Add<ScrollView>("ScrollRect");
    view.size = {600, 400};
    view.contentHeight = 1200;
    int clicks = 0;
    Button& stage = MakeButton(view.content(), "Stage_1", {0, -60}, {100, 100}, clicks);
    // A button scrolled out of the viewport is not hit there.
    Button& hidden = MakeButton(view.content(), "Stage_40", {0, -1000}, {100, 100}, clicks);
    EXPECT_EQ(router.HitTest(hidden.position().xy()), nullptr);

    Vec2 p = stage.position().xy();
    Down(p);
    EXPECT_TRUE(stage.pressed());
    Move(p + Vec2{0, 10});  // within the threshold: still a press
    EXPECT_TRUE(stage.pressed());
    Move(p + Vec2{0, 100});
    EXPECT_FALSE(stage.pressed());
    EXPECT_EQ(router.captured(), &view);
    EXPECT_FLOAT_EQ(view.scrollY(), 100);  // the drag counts from the press point
    Up(p + Vec2{0, 100});
    EXPECT_EQ(clicks, 0);
}
