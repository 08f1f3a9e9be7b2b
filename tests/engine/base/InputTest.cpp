#include "engine/base/Input.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { in.Reset(); }
    void TearDown() override { in.Reset(); }
    void Mouse(PointerPhase p, Vec2 at = {5, 5}) { in.Queue({p, at, 0, PointerSource::Mouse}); }
    void Finger(PointerPhase p, int id, Vec2 at = {5, 5}) { in.Queue({p, at, id, PointerSource::Touch}); }
    std::string MouseFrame() {
        in.BeginFrame();
        return std::string(in.GetMouseButtonDown() ? "D" : "") + (in.GetMouseButton() ? "H" : "") +
               (in.GetMouseButtonUp() ? "U" : "");
    }
    Input& in = Input::Main();
};
}  // namespace

TEST_F(InputTest, MousePressHeldAndReleasedFrameByFrame) {
    Mouse(PointerPhase::Down);
    EXPECT_EQ(MouseFrame(), "DH");
    EXPECT_EQ(MouseFrame(), "H");
    EXPECT_EQ(MouseFrame(), "H");
    EXPECT_EQ(MouseFrame(), "H");
    Mouse(PointerPhase::Up);
    EXPECT_EQ(MouseFrame(), "U");
    EXPECT_EQ(MouseFrame(), "");
}

TEST_F(InputTest, AQuickTapWithinOneFrameStillTakesTwoFrames) {
    Mouse(PointerPhase::Down, {1, 1});
    Mouse(PointerPhase::Move, {2, 2});
    Mouse(PointerPhase::Up, {3, 3});
    EXPECT_EQ(MouseFrame(), "DH");
    EXPECT_EQ(in.mousePosition(), Vec2(2, 2));
    EXPECT_EQ(MouseFrame(), "U");
    EXPECT_EQ(in.mousePosition(), Vec2(3, 3));

    Finger(PointerPhase::Down, 7);
    Finger(PointerPhase::Up, 7);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesAndASecondFinger) {
    Finger(PointerPhase::Down, 1, {10, 10});
    in.BeginFrame();
    Finger(PointerPhase::Down, 2, {50, 50});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1) << "the first finger stays first";
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary) << "a finger held still";
    Finger(PointerPhase::Move, 1, {12, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(12, 10));
    Finger(PointerPhase::Cancel, 1);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    // Releases of presses never seen are ignored.
    Mouse(PointerPhase::Up);
    Finger(PointerPhase::Up, 99);
    EXPECT_EQ(MouseFrame(), "");
}
