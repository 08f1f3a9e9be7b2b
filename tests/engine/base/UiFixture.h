#pragma once
// A UI tree on the 720 x 1280 canvas with a router, and pointer events given
// in layout units (the router turns screen pixels into them).

#include "FrameFixture.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Input.h"
#include "engine/base/UiInput.h"

class UiTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        eng::Input::Main().Reset();
    }
    void TearDown() override {
        eng::Input::Main().Reset();
        FrameTest::TearDown();
    }

    eng::Node root{"Canvas"};
    eng::UiRouter router{root};
    eng::CanvasFrame frame = eng::CanvasFrame::Fit({720, 1280});

    bool Send(eng::PointerPhase phase, eng::Vec2 layout, int id = 0,
              eng::PointerSource src = eng::PointerSource::Mouse) {
        return router.Feed({phase, frame.LayoutToScreen(layout), id, src}, frame);
    }
    bool Down(eng::Vec2 p) { return Send(eng::PointerPhase::Down, p); }
    bool Move(eng::Vec2 p) { return Send(eng::PointerPhase::Move, p); }
    bool Up(eng::Vec2 p) { return Send(eng::PointerPhase::Up, p); }
};
