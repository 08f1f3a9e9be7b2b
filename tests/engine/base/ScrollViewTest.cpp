/*
 * Drives a ScrollView through its setters and through pointer events sent by the UiTest fixture,
 * then reads back offset, content position and speed. The offset grows from 0 at the top to the
 * content height less the view height, while the normalised position runs the other way, from 1 to
 * 0. Releasing a moving drag starts a fling that goes on over the following frames.
 */
#include "engine/base/ScrollView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace eng;

namespace {
class Scroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view.size = {600, 400};
        view.contentHeight = 1400;  // 1000 of travel
    }
    ScrollView& view = root.Add<ScrollView>("ScrollRect");
};
}  // namespace

TEST_F(Scroll, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
    // 0.25 gives (1 - 0.25) x 1000 = 750, and the content sits half the view height further, 200 +
    // 750 = 950. Values outside 0 to 1 are clamped.
    struct Case {
        float set, scrollY, contentY;
    } cases[] = {{1, 0, 200}, {0, 1000, 1200}, {0.25f, 750, 950}, {2, 0, 200}, {-1, 1000, 1200}};
    for (const Case& c : cases) {
        view.SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(view.scrollY(), c.scrollY) << c.set;
        EXPECT_FLOAT_EQ(view.content().localPosition.y, c.contentY) << c.set;
    }
    view.contentHeight = 100;  // fits: nothing to scroll
    view.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(view.scrollY(), 0);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
}

TEST_F(Scroll, DragFollowsThePointerAndStopsAtTheEnds) {
    Down({0, 0});
    Move({0, 150});
    EXPECT_FLOAT_EQ(view.scrollY(), 150);
    Move({0, -100});  // dragging down past the top
    EXPECT_FLOAT_EQ(view.scrollY(), 0);
    Up({0, -100});
}

TEST_F(Scroll, AFlingSlowsDownAndStops) {
    // Six moves of 40, one per frame, end at -150 + 240 = 90, so the speed is 40 x 60 = 2400 units
    // a second.
    Down({0, -150});
    for (int i = 1; i <= 6; ++i) {  // 40 units a frame upwards
        Step(kFrame);
        Move({0, -150 + 40.f * i});
    }
    Up({0, 90});
    float released = view.velocity();
    EXPECT_NEAR(released, 40 * 60, 60);
    float y0 = view.scrollY();
    Run(0.25f);
    float y1 = view.scrollY();
    EXPECT_GT(y1, y0);
    EXPECT_LT(view.velocity(), released);
    Run(6);
    EXPECT_EQ(view.velocity(), 0);
    EXPECT_LE(view.scrollY(), view.maxScroll());
    // A press stops a fling at once.
    view.SetScrollY(0);
    Down({0, -150});
    Step(kFrame);
    Move({0, 0});
    Up({0, 0});
    Down({0, 0});
    float held = view.scrollY();
    Run(0.5f);
    EXPECT_EQ(view.scrollY(), held);
}

TEST_F(Scroll, DestroyedWhileFlingingIsSafe) {
    Down({0, -150});
    Step(kFrame);
    Move({0, 100});
    Up({0, 100});
    // The view reference must not be used from here on, so the check goes through root.
    view.Destroy();
    Run(1);
    EXPECT_EQ(root.Find("ScrollRect"), nullptr);  // and, under ASan, no access to the dead view
}
