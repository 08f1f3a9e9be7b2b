/*
 * Sends pointer events to buttons in a small UI tree and checks the pressed state, the scale, the
 * clicks and whether the UI took the event. The shared button carries its state from one event to
 * the next, so the order of the events matters.
 */
#include "engine/base/Button.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/SceneRenderer.h"

using namespace eng;

namespace {
class ButtonPress : public UiTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the button is changed and subscribed to.
        UiTest::SetUp();
        button.size = {200, 100};
        button.onClick.Subscribe([this] { ++clicks; });
    }
    Button& button = root.Add<Button>("Play_Btn");
    int clicks = 0;
};
}  // namespace

// Mirrors the press / drag / release table above eng::Pressable, row by row.
TEST_F(ButtonPress, ButtonPressTable) {
    // The outside point is farther from the button's origin than either side is long, so it misses
    // the button.
    const Vec2 inside{50, 20}, outside{300, 300};
    struct Row {
        const char* step;
        PointerPhase phase;
        Vec2 at;
        bool pressed;
        float scale;
        int clicks;
    } rows[] = {
        {"1 down inside", PointerPhase::Down, inside, true, 0.92f, 0},
        {"2 move, still inside", PointerPhase::Move, inside + Vec2{10, 0}, true, 0.92f, 0},
        {"3 move outside", PointerPhase::Move, outside, false, 1, 0},
        {"4 move back inside", PointerPhase::Move, inside, true, 0.92f, 0},
        {"5 up inside", PointerPhase::Up, inside, false, 1, 1},
        // 5': a second press released outside
        {"5' down", PointerPhase::Down, inside, true, 0.92f, 1},
        {"5' up outside", PointerPhase::Up, outside, false, 1, 1},
        // 5'': a press that is cancelled
        {"5'' down", PointerPhase::Down, inside, true, 0.92f, 1},
        {"5'' cancel", PointerPhase::Cancel, inside, false, 1, 1},
    };
    // The rows run on one button without a reset. The click column is a running total, which is
    // why it stays at 1 in the rows after the first release.
    for (const Row& r : rows) {
        EXPECT_TRUE(Send(r.phase, r.at)) << r.step << ": the UI takes the press";
        EXPECT_EQ(button.pressed(), r.pressed) << r.step;
        EXPECT_FLOAT_EQ(button.ContentScale(), r.scale) << r.step;
        EXPECT_EQ(clicks, r.clicks) << r.step;
    }
    // Last row: not interactable, by its own flag or by a fade group above.
    for (bool viaGroup : {false, true}) {
        if (viaGroup) {
            // Detach hands over ownership and the group takes it, so the button stays the same
            // object and the reference remains valid. The first pass turned its own flag back on,
            // so only the group can block it now.
            auto moved = button.Detach();
            FadeGroup& group = root.Add<FadeGroup>("Panel");
            group.AddChild(std::move(moved));
            group.interactable = false;
        } else {
            button.interactable = false;
        }
        int before = clicks;
        EXPECT_TRUE(Down(inside)) << "a disabled button still takes the press";
        EXPECT_FALSE(button.pressed());
        EXPECT_TRUE(Up(inside));
        // A direct Click() must be blocked too, not just one that comes from the pointer.
        button.Click();
        EXPECT_EQ(clicks, before) << (viaGroup ? "group" : "own flag");
        button.interactable = true;
    }
}

TEST_F(ButtonPress, PressFeedbackShrinksTheChildrenToo) {
    Node& label = button.Add<Node>("Text");
    label.localPosition = {50, 0, 0};
    Down({0, 0});
    // The pressed scale of 0.92 moves the label from 50 to 50 * 0.92 = 46.
    EXPECT_NEAR(WorldTransform(label).Apply({0, 0}).x, 46, 1e-4);
    Up({0, 0});
    EXPECT_NEAR(WorldTransform(label).Apply({0, 0}).x, 50, 1e-4);
}

TEST_F(ButtonPress, AHandlerMayDestroyTheButtonItStandsOn) {
    Button& closer = root.Add<Button>("Close_Btn");
    closer.size = {100, 100};
    closer.localPosition = {0, 300, 0};
    closer.onClick.Subscribe([&closer] { closer.Destroy(); });
    Down({0, 300});
    // The handler destroys the button during this event, yet the event still counts as taken.
    // Afterwards `closer` dangles, so the check looks the button up by name.
    EXPECT_TRUE(Up({0, 300}));
    EXPECT_EQ(root.Find("Close_Btn"), nullptr);
    // Later events of the same pointer find nothing to touch.
    EXPECT_FALSE(Move({0, 300}));
}
